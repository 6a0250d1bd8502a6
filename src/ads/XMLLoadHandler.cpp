/*
 * Loads two XML documents in two coroutines that do not wait for each other, and copies their
 * values into the ad manager. One holds rewards, delays, rotation and video slots, the other the
 * menu ads and more-games entries. A required value that is missing or does not convert throws
 * StopReading, which ends that document's reading and leaves the values already copied in place.
 * Picture downloads write back by index, so the manager's lists must have their final order and
 * size before a download starts. The manager can disappear while a coroutine waits, so it is
 * looked up again afterwards.
 */
#include "ads/XMLLoadHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "ads/AdManager.h"
#include "ads/AllAdsHandler.h"
#include "ads/GameAdController.h"
#include "ads/MenuAdPageHandler.h"
#include "ads/MoreGamesHandler.h"
#include "ads/VideoController.h"
#include "ads/WebViewController.h"
#include "platform/core/Log.h"
#include "platform/net/DataFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UntilDone.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/CanvasImage.h"
#include "platform/services/Application.h"
#include "progress/GameHooks.h"

namespace fr {

namespace {

/// Ends the reading of a document where a required value is missing or does not convert.
struct StopReading : std::runtime_error {
  using std::runtime_error::runtime_error;
};

pugi::xml_node Element(pugi::xml_node parent, const char* name) {
  pugi::xml_node n = parent.child(name);
  if (!n) throw StopReading(std::string("element '") + name + "' missing");
  return n;
}

// An attribute that exists but is empty passes here; ToInt and ToFloat refuse it later, while
// plain texts such as RateDesc accept it.
std::string Text(pugi::xml_node n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) throw StopReading(std::string("attribute '") + n.name() + "/" + name + "' missing");
  return a.value();
}

// Takes the whole text or throws. "12" gives 12; "12a" leaves p before end, " 12" and "+12" do not
// start with a digit or minus, and a number beyond int sets ec, so all of these stop the reading.
int ToInt(const std::string& s, const char* what) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end || s.empty())
    throw StopReading(std::string(what) + ": '" + s + "' is not an integer");
  return v;
}

// The fixed format has no exponent: "0.5" is read, while "1e3" stops at the e and throws.
// from_chars ignores the locale, so the decimal sign is a dot whatever the device's language.
float ToFloat(const std::string& s, const char* what) {
  float v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v, std::chars_format::fixed);
  // "inf" and "nan" parse too; a delay of either would never come (or come at once).
  if (ec != std::errc() || p != end || s.empty() || !std::isfinite(v))
    throw StopReading(std::string(what) + ": '" + s + "' is not a number");
  return v;
}

// Splits at underscores: "3_8_15" gives {3, 8, 15}. An empty piece is not skipped but throws in
// ToInt, so "", "3__8" and "3_" are refused and a returned list has at least one value.
std::vector<int> ToList(const std::string& s, const char* what) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    const size_t cut = s.find('_', start);
    out.push_back(ToInt(s.substr(start, cut == std::string::npos ? std::string::npos : cut - start), what));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  return out;
}

int Int(pugi::xml_node n, const char* name) { return ToInt(Text(n, name), name); }

/// A coin reward the document sets: kept only within 0..XMLLoadHandler::kMaxDocumentReward. A
/// negative or absurd one is refused with a log line and the reward stays as it was, so no
/// document can take the balance down or throw it to the end of its range.
void Reward(pugi::xml_node n, const char* name, int& reward) {
  const int v = Int(n, name);
  if (v < 0 || v > XMLLoadHandler::kMaxDocumentReward) {
    Log::Info(std::string("------ XML: ") + name + "=\"" + std::to_string(v) + "\" refused; a reward lies within 0.." +
              std::to_string(XMLLoadHandler::kMaxDocumentReward) + " coins");
    return;
  }
  reward = v;
}
float Float(pugi::xml_node n, const char* name) { return ToFloat(Text(n, name), name); }
std::vector<int> List(pugi::xml_node n, const char* name) { return ToList(Text(n, name), name); }

// Drops the Audience Network code when that service is off and keeps the order and repeats of the
// others, so a code listed twice stays twice in the rotation. The result may be empty.
std::vector<int> Rotation(const std::vector<int>& codes, bool fbOn) {
  std::vector<int> out;
  for (int c : codes)
    if (c != AdNetworkCode::AudienceNetwork || fbOn) out.push_back(c);
  return out;
}

// An empty needle must not match: find would report position 0, and an entry without a link would
// count as a duplicate of any link already listed.
bool Contains(const std::string& haystack, const std::string& needle) {
  return !needle.empty() && haystack.find(needle) != std::string::npos;
}

FetchLimits Limits(size_t maxBytes) {
  FetchLimits l = HttpClient::DefaultLimits();
  l.maxBytes = maxBytes;
  return l;
}

/// Reads the video slots of "GamesAds" or "MiniGamesAds": "video1".."video3" that exist, then
/// the links of the same count by number. Returns how many videos.
int ReadVideoSlots(pugi::xml_node n, std::vector<std::string>& videos, std::vector<std::string>& links) {
  for (int j = 1; j <= 3; ++j)
    if (pugi::xml_attribute a = n.attribute(("video" + std::to_string(j)).c_str())) videos.push_back(a.value());
  const int count = int(videos.size());
  for (int j = 1; j <= count; ++j)
    if (pugi::xml_attribute a = n.attribute(("videoLink" + std::to_string(j)).c_str())) links.push_back(a.value());
  return count;
}

// Both must hold: the welcome page is not up now, and the gift flag is stored as exactly "true".
// Until then this class does not start OpenMenuScene.
bool WelcomeDone() {
  const bool showing = GameHooks::WelcomePageShowing.Ask(false);
  return !showing && PlayerPrefs::GetString("IsGotWelcomeGift", "") == "true";
}

}  // namespace

XMLLoadHandler::XMLLoadHandler() : DataHandlerRef(std::make_unique<DataHandler>()) {}
XMLLoadHandler::~XMLLoadHandler() = default;

void XMLLoadHandler::Awake() {
  Instance = this;
  const std::string& server = AdManager::configServerOverride();
  // No slash is inserted, so the override has to end with one.
  DataHandlerRef->xmlUrl = server.empty() ? perAppXmlUrl : server + "apps/";
}

void XMLLoadHandler::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void XMLLoadHandler::Start() {
  IsXmlDataLoaded = false;
  StartCoroutine(LoadAllCommonXMLNew());
  StartCoroutine(LoadMenuAdXML());
}

AdManager* XMLLoadHandler::Manager() const { return AdManager::instance.Get(); }

Routine XMLLoadHandler::LoadAllCommonXMLNew() {
  co_await NextFrame();
  AdManager* m = Manager();
  const std::string link = m ? m->AllCommonUrl : std::string();
  pugi::xml_document* doc = nullptr;
  co_await DataHandlerRef->LoadData(link, &doc);
  m = Manager();
  if (doc) {
    Log::Info("XML downloaded successfully");
    MainNode = doc->child("GameData");
    ReadAllCommonXmlData();
  } else if (!DataHandlerRef->parsedWell) {
    Log::Info("------ XML not well-formed; nothing read");
  } else {
    Log::Info("XML downloading error");
    if (m) m->SetInitialAdIndex(true);
  }
}

// Copies the configuration section by section straight into the manager. FBAds has to come before
// AdType because it decides the rotation filter; without that element fbOn stays 0 and the
// Audience Network codes are removed. SetInitialAdIndex is called once the rotation lists are in
// place. A stop halfway leaves new values beside earlier ones, with IsXmlDataLoaded not set.
void XMLLoadHandler::ReadAllCommonXmlData() {
  AdManager* m = Manager();
  if (!m) {
    Log::Info("------ no ad manager to take the configuration");
    return;
  }
  AllAdsHandler* loader = AllAdsHandler::instance.Get();
  try {
    const pugi::xml_node root = MainNode;
    if (!root) throw StopReading("root element 'GameData' missing");

    pugi::xml_node n = Element(root, "PopUpLvls");
    m->RatingPopInLevels = List(n, "RateInLvls");
    m->SharingPopInLevels = List(n, "ShareInLvls");
    m->Watchvideoupgradelevelcomplete = List(n, "Unlockupgradevideo");

    n = Element(root, "Coins");
    Reward(n, "RateCoins", m->RateCoins);
    Reward(n, "ShareCoins", m->ShareCoins);

    int fbOn = 0;
    if (pugi::xml_node fb = root.child("FBAds")) {
      fbOn = Int(fb, "On");
      if (loader) loader->IsFBAdsOn = fbOn;
      if (fbOn == 1) {
        const std::string normal = Text(fb, "Normal");
        if (loader) loader->FBInterstitialID = normal;
        const std::string rewarded = Text(fb, "Rewarded");
        if (loader) loader->FBRewardedID = rewarded;
      }
    } else if (loader) {
      loader->IsFBAdsOn = 0;
    }

    if (pugi::xml_node v = root.child("VantelAds")) {
      const std::string id = Text(v, "ID");
      if (loader) loader->VantelGameID = id;
    }

    if (pugi::xml_node r = root.child("AppReview"))
      m->IsAppReviewOn = Int(r, "On");
    else
      m->IsAppReviewOn = 0;

    n = Element(root, "AdType");
    m->RotationAdsList = Rotation(List(n, "RotationType"), fbOn == 1);
    m->RotationVideoAdsList = Rotation(List(n, "RotationRewardType"), fbOn == 1);

    n = Element(root, "Desc");
    m->RateDesc = Text(n, "RateDesc");
    m->ShareDesc = Text(n, "ShareDesc");

    n = Element(root, "Addelay");
    m->LcAdDelay = Float(n, "lcaddelay");
    m->LfAdDelay = Float(n, "lfaddelay");
    m->PreLfAdDelay = Float(n, "prelfdelay");
    m->LsAdDelay = m->UpgradeAdDelay = Float(n, "upldelay");
    // Optional, like the other attributes tested first: if it is absent, the present value stays.
    if (n.attribute("AdCallDelay")) m->AdCallDelay = Float(n, "AdCallDelay");
    m->AdDelay = Int(n, "Addelay");
    m->AdStartdelay = Int(n, "AdStartdelay");
    // Puts the last ad a full AdDelay before time zero: with AdDelay 30 this is -30, so at time 0
    // the whole delay has already passed.
    m->LastAdShownTime = -float(m->AdDelay);

    n = Element(root, "shareLink");
    m->ShareUrl = Text(n, "urlFB");

    n = Element(root, "AdIn");
    const std::vector<int> pages = List(n, "pages");
    // Checked before copying, since AdInPages is filled by index. A shorter list leaves the
    // remaining pages as they were.
    if (pages.size() > 6) throw StopReading("AdIn/pages has more than 6 values");
    for (size_t i = 0; i < pages.size(); ++i) m->AdInPages[i] = pages[i];
    if (n.attribute("MenuAdInPages")) {
      const std::vector<int> menu = List(n, "MenuAdInPages");
      if (menu.size() > 5) throw StopReading("AdIn/MenuAdInPages has more than 5 values");
      for (size_t i = 0; i < menu.size(); ++i) m->MenuAdInPages[i] = menu[i];
      // A first value of 0 starts OpenMenuScene at once, without waiting for a picture; with 1,
      // LoadMenuAd starts it after the first picture has arrived.
      if (WelcomeDone() && m->MenuAdInPages[0] == 0) {
        Log::Info("xml load handler call menuscene medu ad disabled case");
        m->StartCoroutine(m->OpenMenuScene(0, true));
      }
    }
    m->AdsStartFromSession = Int(n, "startFrom");
    if (n.attribute("moregames")) m->IsMoreGamesOn = Int(n, "moregames");
    if (n.attribute("IsMenuAdOnlyOnce")) m->IsMenuAdOnlyOnce = Int(n, "IsMenuAdOnlyOnce");
    m->SetInitialAdIndex(true);

    m->GameAdsVidoLinkList.clear();
    m->GameAdsLinkToList.clear();
    if (pugi::xml_node g = root.child("GamesAds")) {
      const int count = ReadVideoSlots(g, m->GameAdsVidoLinkList, m->GameAdsLinkToList);
      for (int j = 1; j <= count; ++j)
        if (pugi::xml_attribute f = g.attribute(("FileName" + std::to_string(j)).c_str()))
          VideoFileStep("GameVideoFileName_", j, f.value());
    }

    m->MiniGameAdsVidoLinkList.clear();
    m->MiniGameAdsLinkToList.clear();
    m->MiniGameAdsDownloadedIndexList.clear();
    if (pugi::xml_node g = root.child("MiniGamesAds")) {
      if (g.attribute("AdSessionStartCount")) m->MiniAdStartFrmSession = Int(g, "AdSessionStartCount");
      if (g.attribute("AdStartdelay")) m->MiniAdStartFrmTime = Int(g, "AdStartdelay");
      const int count = ReadVideoSlots(g, m->MiniGameAdsVidoLinkList, m->MiniGameAdsLinkToList);
      for (int j = 1; j <= count; ++j)
        if (pugi::xml_attribute f = g.attribute(("FileName" + std::to_string(j)).c_str())) {
          // The name must be stored before the download starts, because DownloadVideo looks it up
          // by key. Names count from 1, the download index from 0: j = 2 stores
          // MiniGameVideoFileName_2 and starts DownloadVideo(1).
          VideoFileStep("MiniGameVideoFileName_", j, f.value());
          StartCoroutine(DownloadVideo(j - 1));
        }
    }
    IsXmlDataLoaded = true;
  } catch (const StopReading& stop) {
    Log::Info(std::string("------ XML reading stopped: ") + stop.what());
  }
}

// Records the file name of slot j and removes files that must not be reused. If the recorded name
// changes from A.MP4 to B.MP4, A.MP4 is deleted; if it is unchanged, the file stays and a later
// download is skipped. With no record, a file already under the new name is not known to belong to
// this slot and is deleted, which makes a later download fetch it afresh.
void XMLLoadHandler::VideoFileStep(const std::string& prefix, int j, const std::string& fileName) {
  const std::string key = prefix + std::to_string(j);
  const std::string safe = DataFolder::SafeName(fileName);
  if (safe.empty()) {
    Log::Info("------ video file name '" + fileName + "' is not usable; slot " + std::to_string(j) + " skipped");
    return;
  }
  const std::string N = safe + ".MP4";
  const std::string O = PlayerPrefs::GetString(key, "");
  PlayerPrefs::SetString(key, N);
  std::error_code ec;
  if (!O.empty()) {
    const auto old = DataFolder::FileFor(O);
    if (O != N && !old.empty() && std::filesystem::exists(old, ec)) {
      Log::Info("*********************************** delete file");
      std::filesystem::remove(old, ec);
    }
  } else {
    const auto stale = DataFolder::FileFor(N);
    if (!stale.empty() && std::filesystem::exists(stale, ec)) std::filesystem::remove(stale, ec);
  }
}

// Makes mini video i available: an existing file is listed at once, otherwise it is fetched,
// written and then listed. The index goes into MiniGameAdsDownloadedIndexList after the file is on
// disk, as MiniVideoAdController plays from that list.
Routine XMLLoadHandler::DownloadVideo(int i) {
  AdManager* m = Manager();
  if (!m) co_return;
  const std::string name = PlayerPrefs::GetString("MiniGameVideoFileName_" + std::to_string(i + 1), "");
  const auto path = DataFolder::FileFor(name);
  if (path.empty()) co_return;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    Log::Info("---------------------------------- file already exist");
    m->MiniGameAdsDownloadedIndexList.push_back(i);
    co_return;
  }
  if (i < 0 || i >= int(m->MiniGameAdsVidoLinkList.size())) co_return;
  FetchLimits limits = Limits(size_t(std::max(0, maxVideoBytes)));
  limits.totalTimeout = kVideoFetchSeconds;
  auto req = HttpClient::Fetch(m->MiniGameAdsVidoLinkList[size_t(i)], FetchKind::Bytes, limits);
  co_await UntilDone(*req);
  m = Manager();
  if (!m) co_return;
  if (!req->ok() || !DataFolder::WriteFile(name, req->text())) {
    Log::Info("****************** Video download error " + req->error());
    co_return;
  }
  m->MiniGameAdsDownloadedIndexList.push_back(i);
}

Routine XMLLoadHandler::LoadMenuAdXML() {
  AdManager* m = Manager();
  if (!m) co_return;
  if (!m->isWifi_OR_Data_Availble()) {
    Log::Info("No Internet Connection to get XML data");
    co_return;
  }
  auto req = HttpClient::Fetch(m->MenuAdUrl, FetchKind::Text, Limits(1u << 20));
  co_await UntilDone(*req);
  if (!req->ok()) {
    Log::Info("------ menu-ad XML not loaded: " + req->error());
    co_return;
  }
  // Kept in a member because the xml_node handles stored from it point into this document and are
  // dead once it is destroyed.
  menuDoc_ = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result parsed = menuDoc_->load_string(req->text().c_str());
  if (!parsed) {
    Log::Info(std::string("------ menu-ad XML is not well-formed: ") + parsed.description());
    // pugixml keeps what it parsed before the error; the reset drops that. The reader then finds
    // no elements, clears the manager's menu-ad lists and stops at the missing "common".
    menuDoc_->reset();
  }
  MainMenuAdNode = menuDoc_->child("games");
  ReadMenuAdXmlData();
}

// Tells whether a link should be left out: it names this app, or an accepted link already contains
// it. Since empty needles do not match, an ad whose link is empty is not left out.
bool XMLLoadHandler::IsFoundInList(const std::string& Url) const {
  if (Contains(Url, Application::identifier())) {
    Log::Info("----------found same identifier");
    return true;
  }
  if (AdManager* m = Manager())
    for (const auto& link : m->MenuAdLinkTo)
      if (Contains(link, Url)) return true;
  return false;
}

// Builds the menu-ad and more-games lists. An element named after this app's identifier is
// preferred and can contribute its own ad first; without it, "common" supplies just MgLink and
// exitLink. Menu image and link lists grow in pairs, so one index finds both a picture and its
// link. MgLink and exitLink are required: a missing one stops the reading before the more-games
// part and before the picture downloads.
void XMLLoadHandler::ReadMenuAdXmlData() {
  AdManager* m = Manager();
  if (!m) return;
  m->MenuAdImgLink.clear();
  m->MenuAdLinkTo.clear();
  m->MenuAdTextures.clear();
  try {
    const pugi::xml_node games = MainMenuAdNode;
    pugi::xml_node source = games.child(Application::identifier().c_str());
    if (source) {
      const std::string linkto = Text(source, "linkto");
      if (!IsFoundInList(linkto)) {
        m->MenuAdImgLink.push_back(Text(source, "mimg"));
        m->MenuAdLinkTo.push_back(linkto);
      }
    } else {
      Log::Info("bundle identifier node not found");
      source = Element(games, "common");
    }
    const pugi::xml_node orientation =
        Element(games, m->Game_Resolution == GameResolution::LandScape ? "LandScape" : "Portrait");
    for (int i = 1; i <= 9; ++i) {
      pugi::xml_attribute img = orientation.attribute(("mimg" + std::to_string(i)).c_str());
      if (!img) continue;
      const std::string link = orientation.attribute(("linkto" + std::to_string(i)).c_str()).value();
      if (IsFoundInList(link)) continue;
      m->MenuAdImgLink.push_back(img.value());
      m->MenuAdLinkTo.push_back(link);
    }
    m->MgLink = Text(source, "MgLink");
    m->ExitLink = Text(source, "exitLink");

    m->MgImgLinkList.clear();
    m->MgLinkToList.clear();
    m->MgImgList.clear();
    if (pugi::xml_node mg = games.child("moregames")) {
      MoreGamesNode = mg;
      for (int j = 1; j <= 10; ++j)
        if (pugi::xml_attribute a = mg.attribute(("mgImgLink" + std::to_string(j)).c_str()))
          m->MgImgLinkList.push_back(a.value());
      const int count = int(m->MgImgLinkList.size());
      for (int j = 1; j <= count; ++j)
        if (pugi::xml_attribute a = mg.attribute(("mgLinkto" + std::to_string(j)).c_str()))
          m->MgLinkToList.push_back(a.value());
      // The app does not advertise itself: drop its own entries with their pictures.
      for (size_t k = m->MgLinkToList.size(); k-- > 0;)
        if (Contains(m->MgLinkToList[k], Application::identifier())) {
          // Going from the end, an erase shifts only entries already checked: removing index 2 of
          // 4 moves the old 3 to 2, and the loop goes on with 1.
          m->MgLinkToList.erase(m->MgLinkToList.begin() + long(k));
          if (k < m->MgImgLinkList.size()) m->MgImgLinkList.erase(m->MgImgLinkList.begin() + long(k));
        }
      // One null place per picture, so a download can store by index and a null entry means the
      // picture has not arrived.
      m->MgImgList.assign(m->MgImgLinkList.size(), nullptr);
      if (!m->MgImgLinkList.empty()) StartCoroutine(DownloadImg(m->MgImgLinkList[0], 0));
    }
    if (WebViewController::instance) WebViewController::instance->LoadDummyUrls();
    m->MenuAdTextures.assign(m->MenuAdImgLink.size(), nullptr);
    if (!m->MenuAdImgLink.empty() && !m->MenuAdImgLink[0].empty()) StartCoroutine(LoadMenuAd(0));
  } catch (const StopReading& stop) {
    Log::Info(std::string("------ menu-ad XML reading stopped: ") + stop.what());
  }
}

// Fetches one menu picture of at most 8 MiB. Index 0 leads: its success puts the picture on the
// page, sets the current index, may open the menu scene and starts the remaining downloads side by
// side. If it fails, none of the others start.
Routine XMLLoadHandler::LoadMenuAd(int Index) {
  AdManager* m = Manager();
  if (!m || Index < 0 || Index >= int(m->MenuAdImgLink.size())) co_return;
  Log::Info("---- LoadMenuAd Index=" + std::to_string(Index));
  auto req = HttpClient::Fetch(m->MenuAdImgLink[size_t(Index)], FetchKind::Image, Limits(8u << 20));
  co_await UntilDone(*req);
  m = Manager();
  if (!m) co_return;
  if (!req->ok()) {
    Log::Info("menuAd not loaded=" + req->error());
    co_return;
  }
  if (Index >= int(m->MenuAdTextures.size())) co_return;
  m->MenuAdTextures[size_t(Index)] = req->image();
  if (Index != 0) co_return;
  if (MenuAdPageHandler::instance) MenuAdPageHandler::instance->SetPicture(req->image());
  m->SetCurrentMenuAdIndex();
  if (WelcomeDone() && m->MenuAdInPages[0] == 1) m->StartCoroutine(m->OpenMenuScene(0, true));
  for (int i = 1; i < int(m->MenuAdImgLink.size()); ++i) StartCoroutine(LoadMenuAd(i));
}

// Finds another entry with the same image address whose picture has arrived, so that it can be
// shared; -1 means there is none.
int XMLLoadHandler::IsFoundMGLink(int Index) const {
  AdManager* m = Manager();
  if (!m || Index < 0 || Index >= int(m->MgImgLinkList.size())) return -1;
  for (int i = 0; i < int(m->MgImgLinkList.size()); ++i)
    if (i != Index && m->MgImgLinkList[size_t(i)] == m->MgImgLinkList[size_t(Index)] && i < int(m->MgImgList.size()) &&
        m->MgImgList[size_t(i)])
      return i;
  return -1;
}

// Loads the more-games pictures one after another, each run starting the next; a failed download
// ends the chain. The url is taken by value because the list it comes from can change while the
// coroutine waits.
Routine XMLLoadHandler::DownloadImg(std::string url, int Index) {
  AdManager* m = Manager();
  if (!m) co_return;
  const int idx = IsFoundMGLink(Index);
  NextMGIndex = Index + 1;
  bool next = true;
  if (idx >= 0) {
    if (Index < int(m->MgImgList.size())) m->MgImgList[size_t(Index)] = m->MgImgList[size_t(idx)];
  } else {
    auto req = HttpClient::Fetch(url, FetchKind::Image, Limits(8u << 20));
    co_await UntilDone(*req);
    m = Manager();
    if (!m) co_return;
    if (req->ok()) {
      if (Index < int(m->MgImgList.size())) m->MgImgList[size_t(Index)] = req->image();
    } else {
      Log::Info("XMLLoadHandler DownloadImg error 1111=" + req->error());
      next = false;
    }
  }
  // An entry needs both a picture address and a link to be fetched, so the chain ends at the
  // shorter list.
  if (next && NextMGIndex < int(m->MgLinkToList.size()) && NextMGIndex < int(m->MgImgLinkList.size()))
    StartCoroutine(DownloadImg(m->MgImgLinkList[size_t(NextMGIndex)], NextMGIndex));
  // With 3 pictures the run for index 2 makes NextMGIndex 3, which fills the strip even if that
  // last picture failed. IsCreatedMGList prevents a second fill.
  if (MoreGamesHandler* mg = MoreGamesHandler::instance.Get())
    if (!mg->IsCreatedMGList && NextMGIndex >= int(m->MgImgList.size())) mg->CreateMGList(int(m->MgImgList.size()));
}

// Gives the ad page the same index as the download, so the link a tap opens belongs to that
// video's slot.
void XMLLoadHandler::LoadGameAd() {
  AdManager* m = Manager();
  if (!m) return;
  if (GameAdController::Instance) GameAdController::Instance->CurrentGameAdIndex = m->GameAdIndex;
  if (VideoController::_instance) VideoController::_instance->DownloadGameAd(m->GameAdIndex);
}

}  // namespace fr
