// Reading the configuration documents into the ad manager's settings: the value tables, the
// merge of the per-app document, and where reading stops on bad input.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "AdsWorld.h"
#include "platform/services/AudienceNetwork.h"

using namespace fr;
using namespace fr::test;

namespace {

// A complete main document; tests take pieces out or change them.
const std::string kAdIn =
    R"(pages="1_2_0_4_5_6" MenuAdInPages="1_0_0_1_0" startFrom="2" moregames="1" IsMenuAdOnlyOnce="0")";

// Builds a complete main document around three replaceable pieces: `adIn` and `desc` are raw
// attribute text for their elements, while `extra` is whole elements placed before "AdType".
// Passing `extra` replaces the default "FBAds" element, so a test that still needs one has to
// include it.
std::string MainDoc(const std::string& adIn = kAdIn, const std::string& desc = R"(RateDesc="Rate!" ShareDesc="Share!")",
                    const std::string& extra = R"(<FBAds On="0"/>)") {
  return R"(<GameData>
  <PopUpLvls RateInLvls="3_8" ShareInLvls="5" Unlockupgradevideo="10_20"/>
  <Coins RateCoins="200" ShareCoins="150"/>)" +
         extra + R"(
  <AdType RotationType="2_4_3" RotationRewardType="4_2"/>
  <Desc )" +
         desc + R"(/>
  <Addelay lcaddelay="1.5" lfaddelay="2.5" prelfdelay="3.5" upldelay="4.5" AdCallDelay="0.25" Addelay="45" AdStartdelay="30"/>
  <shareLink urlFB="https://share.example/flockrun"/>
  <AdIn )" +
         adIn + R"(/>
  <GamesAds video1="http://v/1.mp4" video3="http://v/3.mp4" videoLink1="market://details?id=a" videoLink2="market://details?id=b" FileName1="one" FileName2="two"/>
</GameData>)";
}

// Feeds a document to the loader of a fresh AdsWorld. `MainNode` is a pugixml handle into `doc`,
// not a copy of it, so the document is kept as a member and outlives the call to Read.
struct Reader {
  AdsWorld world;
  pugi::xml_document doc;
  // False only when the text does not parse as XML. A document whose values stop the reading part
  // way still gives true, so that outcome has to be checked through `IsXmlDataLoaded`.
  bool Read(const std::string& text) {
    if (!doc.load_string(text.c_str())) return false;
    world.loader->MainNode = doc.child("GameData");
    world.loader->ReadAllCommonXmlData();
    return true;
  }
};

}  // namespace

TEST(AdsConfigRead, FullDocumentFillsEverySettingInItsTable) {
  Reader r;
  ASSERT_TRUE(r.Read(MainDoc()));
  AdManager& m = *r.world.manager;
  EXPECT_TRUE(r.world.loader->IsXmlDataLoaded);
  EXPECT_EQ(m.RatingPopInLevels, (std::vector<int>{3, 8}));
  EXPECT_EQ(m.SharingPopInLevels, (std::vector<int>{5}));
  EXPECT_EQ(m.Watchvideoupgradelevelcomplete, (std::vector<int>{10, 20}));
  EXPECT_EQ(m.RateCoins, 200);
  EXPECT_EQ(m.ShareCoins, 150);
  // Audience Network off: every 4 leaves both rotations.
  EXPECT_EQ(m.RotationAdsList, (std::vector<int>{2, 3}));
  // "4_2" loses its 4 and leaves {2}, just as "2_4_3" leaves {2, 3}: the codes that stay keep
  // their order.
  EXPECT_EQ(m.RotationVideoAdsList, (std::vector<int>{2}));
  EXPECT_EQ(m.RateDesc, "Rate!");
  EXPECT_FLOAT_EQ(m.LcAdDelay, 1.5f);
  EXPECT_FLOAT_EQ(m.LfAdDelay, 2.5f);
  EXPECT_FLOAT_EQ(m.PreLfAdDelay, 3.5f);
  // The one attribute "upldelay" (4.5) sets both this delay and `UpgradeAdDelay`.
  EXPECT_FLOAT_EQ(m.LsAdDelay, 4.5f);
  EXPECT_FLOAT_EQ(m.UpgradeAdDelay, 4.5f);
  EXPECT_FLOAT_EQ(m.AdCallDelay, 0.25f);
  EXPECT_EQ(m.AdDelay, 45);
  EXPECT_EQ(m.AdStartdelay, 30);
  // Minus the fetched `AdDelay`: at game time 0 the time since the last ad is 0 - (-45) = 45, so a
  // full interval has already gone by.
  EXPECT_FLOAT_EQ(m.LastAdShownTime, -45);
  EXPECT_EQ(m.ShareUrl, "https://share.example/flockrun");
  EXPECT_EQ(m.AdInPages, (std::vector<int>{1, 2, 0, 4, 5, 6}));  // slot 2 off: no upgrade interstitial
  EXPECT_EQ(m.MenuAdInPages, (std::vector<int>{1, 0, 0, 1, 0}));
  EXPECT_EQ(m.AdsStartFromSession, 2);
  EXPECT_EQ(m.IsMoreGamesOn, 1);
  EXPECT_EQ(m.IsMenuAdOnlyOnce, 0);
  EXPECT_EQ(m.IsAppReviewOn, 0);  // element absent
  EXPECT_EQ(r.world.ads->IsFBAdsOn, 0);
  // "video1" and "video3" give two slots, whose links and names are numbered 1 and 2.
  EXPECT_EQ(m.GameAdsVidoLinkList, (std::vector<std::string>{"http://v/1.mp4", "http://v/3.mp4"}));
  // Paired by position, not by the number in the video's name: "video3" is the second video found,
  // so it goes with "videoLink2" and "FileName2".
  EXPECT_EQ(m.GameAdsLinkToList, (std::vector<std::string>{"market://details?id=a", "market://details?id=b"}));
  // The stored name is "FileName1" with ".MP4" added, under a key that counts from 1.
  EXPECT_EQ(PlayerPrefs::GetString("GameVideoFileName_1"), "one.MP4");
  EXPECT_EQ(PlayerPrefs::GetString("GameVideoFileName_2"), "two.MP4");
}

// The counterpart of the full document: the same rotations "2_4_3" and "4_2", but with "FBAds"
// switched on, so both lists keep their 4 in its place. The `extra` text also carries the two
// elements the default document lacks, "VantelAds" and "AppReview".
TEST(AdsConfigRead, AudienceNetworkOnKeepsCodeFourAndTakesItsPlacements) {
  Reader r;
  ASSERT_TRUE(
      r.Read(MainDoc(kAdIn, R"(RateDesc="a" ShareDesc="b")",
                     R"(<FBAds On="1" Normal="11_22" Rewarded="33_44"/><VantelAds ID="777"/><AppReview On="1"/>)")));
  EXPECT_EQ(r.world.manager->RotationAdsList, (std::vector<int>{2, 4, 3}));
  EXPECT_EQ(r.world.manager->RotationVideoAdsList, (std::vector<int>{4, 2}));
  EXPECT_EQ(r.world.ads->FBInterstitialID, "11_22");
  EXPECT_EQ(r.world.ads->FBRewardedID, "33_44");
  EXPECT_EQ(r.world.ads->VantelGameID, "777");
  EXPECT_EQ(r.world.manager->IsAppReviewOn, 1);
}

// Once "AdIn" is read the networks start with what the document said: Vantel with its fetched
// game when either rotation holds it, the Audience Network when the document switches it on.
TEST(AdsConfigRead, TheNetworksStartWithTheFetchedValues) {
  // `fb` is the attribute text of "FBAds", the two rotations are the raw "AdType" values, and the
  // two flags say which networks must be running after the read.
  struct Case {
    const char* name;
    const char* fb;
    const char* rotation;
    const char* videoRotation;
    bool vantel;
    bool audience;
  };
  // The Audience Network keeps its start for the rest of the run, so its case comes last.
  const Case cases[] = {
      {"Vantel in neither rotation", R"(On="0")", "2", "2", false, false},
      {"Vantel between pages", R"(On="0")", "2_3", "2", true, false},
      {"Vantel for videos", R"(On="0")", "2", "3_2", true, false},
      {"Audience Network on", R"(On="1" Normal="11_22" Rewarded="33_44")", "4_3", "4", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string doc =
        MainDoc(kAdIn, R"(RateDesc="a" ShareDesc="b")", std::string("<FBAds ") + c.fb + R"(/><VantelAds ID="777"/>)");
    // 45 is the length of the text searched for: 20 for the first attribute, 1 for the space and
    // 24 for the second. The text must match MainDoc letter for letter, since a failed find would
    // make replace throw.
    doc.replace(doc.find(R"(RotationType="2_4_3" RotationRewardType="4_2")"), 45,
                std::string("RotationType=\"") + c.rotation + "\" RotationRewardType=\"" + c.videoRotation + "\"");
    Reader r;
    // Checked once the new world exists and before the read, so a Vantel start left over from an
    // earlier case fails here instead of passing as the work of this document.
    ASSERT_FALSE(VantelAds::IsInitialized());
    ASSERT_TRUE(r.Read(doc));
    ASSERT_TRUE(r.world.loader->IsXmlDataLoaded);
    EXPECT_EQ(VantelAds::IsInitialized(), c.vantel);
    EXPECT_EQ(Log::Contains("Vantel initialised with game 777"), c.vantel) << "the fetched game, not the built-in one";
    EXPECT_EQ(audience::AudienceNetworkAds::IsInitialized(), c.audience);
  }
}

// Each bad document stops the reading at its fault: what came before stays, what follows keeps
// its default, and the document does not count as read.
struct StopCase {
  const char* name;
  std::string doc;
  int rateCoins;         // read before every fault below except the first
  std::string shareUrl;  // read only when the fault comes after "shareLink"
  int adDelay;           // read only when the fault comes after "Addelay"
};

TEST(AdsConfigRead, BadValuesStopReadingWhereTheyStand) {
  // The expected values follow from where each fault stands. A fault in "Desc" or "AdType" comes
  // after the coins but before "Addelay", so `AdDelay` keeps its default 90 and the share link
  // stays empty. A fault in "AdIn" comes after both, so 45 and the link are in. "pages" takes at
  // most six values and "MenuAdInPages" at most five, so each list here is one too long.
  const std::vector<StopCase> cases = {
      {"ShareDesc missing", MainDoc(kAdIn, R"(RateDesc="only")"), 200, "", 90},
      {"pages with seven values", MainDoc(R"(pages="1_2_3_4_5_6_7" startFrom="1")"), 200,
       "https://share.example/flockrun", 45},
      {"MenuAdInPages with six values", MainDoc(R"(pages="1" MenuAdInPages="1_1_1_1_1_1" startFrom="1")"), 200,
       "https://share.example/flockrun", 45},
      {"startFrom not an integer", MainDoc(R"(pages="1" startFrom="two")"), 200, "https://share.example/flockrun", 45},
      {"empty rotation",
       [] {
         std::string d = MainDoc();
         // Leaves RotationType="" in place: 5 is the length of "2_4_3", and the attribute itself
         // stays, so this is an empty value and not a missing one.
         d.replace(d.find("2_4_3"), 5, "");
         return d;
       }(),
       200, "", 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reader r;
    // Each document is well-formed XML, so Read succeeds; the fault shows only in the flag and the
    // settings checked below.
    ASSERT_TRUE(r.Read(c.doc));
    const AdManager& m = *r.world.manager;
    EXPECT_FALSE(r.world.loader->IsXmlDataLoaded);
    EXPECT_EQ(m.RateCoins, c.rateCoins);
    EXPECT_EQ(m.ShareUrl, c.shareUrl);
    EXPECT_EQ(m.AdDelay, c.adDelay);
    // The seven values 1 to 7 would differ from this list from the second slot on, so a list that
    // is too long must leave no part of itself behind.
    EXPECT_EQ(m.AdInPages, (std::vector<int>{1, 0, 0, 4, 0, 6}));  // the defaults
    // "GamesAds" comes after "AdIn" in the document, hence after every fault in the table.
    EXPECT_TRUE(m.GameAdsVidoLinkList.empty());
    EXPECT_TRUE(Log::Contains("XML reading stopped"));
  }
}

// The merge changes the main tree in place: the per-app "AdType" takes over both rotations, and
// "VantelAds", which the main document lacks, is added at the end.
TEST(AdsConfigRead, PerAppDocumentReplacesTheRotationAndAddsItsVantelGame) {
  pugi::xml_document main, app;
  ASSERT_TRUE(main.load_string(MainDoc().c_str()));
  ASSERT_TRUE(app.load_string(
      R"(<GameData><AdType RotationType="2" RotationRewardType="3_2"/><VantelAds ID="42"/></GameData>)"));
  DataHandler::Merge(main.child("GameData"), app.child("GameData"));
  // Read is not called here, because the loader must see the merged tree and not a newly parsed
  // one. Declared after `main`, the reader is destroyed first, so its handle into that tree stays
  // valid for its whole life.
  Reader r;
  r.world.loader->MainNode = main.child("GameData");
  r.world.loader->ReadAllCommonXmlData();
  EXPECT_EQ(r.world.manager->RotationAdsList, (std::vector<int>{2}));
  EXPECT_EQ(r.world.manager->RotationVideoAdsList, (std::vector<int>{3, 2}));
  // The main document had no "VantelAds", so the appended copy is the first one readers meet.
  EXPECT_EQ(r.world.ads->VantelGameID, "42");
  EXPECT_EQ(std::string(main.child("GameData").last_child().name()), "VantelAds");
}

// Unlike "AdType", where the per-app values replace the main ones, a "VantelAds" already in the
// main document keeps its say; the per-app one counts only when the main has none.
TEST(AdsConfigRead, MainVantelIdentifierWinsOverThePerAppOne) {
  pugi::xml_document main, app;
  ASSERT_TRUE(main.load_string(MainDoc(kAdIn, R"(RateDesc="a" ShareDesc="b")", R"(<VantelAds ID="main"/>)").c_str()));
  ASSERT_TRUE(app.load_string(R"(<GameData><VantelAds ID="app"/></GameData>)"));
  DataHandler::Merge(main.child("GameData"), app.child("GameData"));
  Reader r;
  r.world.loader->MainNode = main.child("GameData");
  r.world.loader->ReadAllCommonXmlData();
  EXPECT_EQ(r.world.ads->VantelGameID, "main");
  // The `extra` passed above has no "FBAds" element at all, and code 4 is dropped from "2_4_3"
  // just as when it is switched off.
  EXPECT_EQ(r.world.manager->RotationAdsList, (std::vector<int>{2, 3}));  // per-app had no AdType
}

TEST(AdsConfigRead, MenuAdDocumentSkipsSelfLinksAndDuplicates) {
  AdsWorld world;
  pugi::xml_document doc;
  // Asked for at run time because the identifier plays two parts in this document: it names the
  // element that holds the app's own links, and it is the link target that marks an entry as
  // pointing back to this app.
  const std::string id = Application::identifier();
  const std::string text = "<games><" + id + R"( mimg="http://i/self.png" linkto="market://details?id=)" + id +
                           R"(" MgLink="https://mg" exitLink="https://exit"/>
    <Portrait mimg1="http://i/a.png" linkto1="market://details?id=a" mimg2="http://i/b.png" linkto2="market://details?id=a"
              mimg3="http://i/c.png" linkto3="market://details?id=c"/>
    <LandScape mimg1="http://i/land.png" linkto1="market://details?id=l"/>
    <moregames mgImgLink1="http://i/m1.png" mgLinkto1="market://details?id=)" +
                           id + R"(" mgImgLink2="http://i/m2.png" mgLinkto2="market://details?id=x"
               mgImgLink3="http://i/m3.png" mgLinkto3="market://details?id=)" +
                           id + R"("/></games>)";
  ASSERT_TRUE(doc.load_string(text.c_str()));
  world.loader->MainMenuAdNode = doc.child("games");
  world.loader->ReadMenuAdXmlData();
  AdManager& m = *world.manager;
  // Of the three "Portrait" entries, the second links to the same target as the first and is
  // dropped with its image, which leaves a and c. The "LandScape" image and the app's own self.png
  // do not appear either.
  EXPECT_EQ(m.MenuAdImgLink, (std::vector<std::string>{"http://i/a.png", "http://i/c.png"}));
  EXPECT_EQ(m.MenuAdLinkTo, (std::vector<std::string>{"market://details?id=a", "market://details?id=c"}));
  // One texture entry for each link kept, so the three menu lists stay the same length; the
  // "moregames" lists below follow the same rule.
  EXPECT_EQ(m.MenuAdTextures.size(), 2u);
  EXPECT_EQ(m.MgLink, "https://mg");
  EXPECT_EQ(m.ExitLink, "https://exit");
  // Entries 1 and 3 link to this app itself, so only the second is kept, image and link together.
  EXPECT_EQ(m.MgImgLinkList, (std::vector<std::string>{"http://i/m2.png"}));
  EXPECT_EQ(m.MgLinkToList, (std::vector<std::string>{"market://details?id=x"}));
  EXPECT_EQ(m.MgImgList.size(), 1u);
}

// The document has no element named after the app and neither orientation. Its links sit on an
// element called "common", and `MgLink` staying empty shows that they are not picked up from
// there.
TEST(AdsConfigRead, MenuAdDocumentWithoutOrientationStopsBeforeAnyDownload) {
  AdsWorld world;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<games><common MgLink="https://mg" exitLink="https://exit"/></games>)"));
  world.loader->MainMenuAdNode = doc.child("games");
  world.loader->ReadMenuAdXmlData();
  EXPECT_TRUE(Log::Contains("bundle identifier node not found"));
  EXPECT_TRUE(world.manager->MenuAdTextures.empty());
  EXPECT_EQ(world.manager->MgLink, "");
}
