#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "ads/DataHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class AdManager;

/// The remote configuration loader of the first scene: fetches the main, per-app and menu-ad
/// documents, writes their values into the ad manager's and the ad loaders' settings, and
/// downloads the menu-ad and more-games pictures and the cross-promotion videos they name.
/// Nothing is kept between runs except the video files and their names.
class XMLLoadHandler : public Component {
 public:
  pugi::xml_node MainNode;        ///< root "GameData" of the main document once read
  pugi::xml_node MainMenuAdNode;  ///< root "games" of the menu-ad document once read
  bool IsXmlDataLoaded = false;   ///< the main document was read to its end
  static inline Ref<XMLLoadHandler> Instance;
  /// The largest coin reward a document may set ("RateCoins", "ShareCoins"); a character
  /// costs at most 17000, so anything larger is a fault of the document.
  static constexpr int kMaxDocumentReward = 10000;
  std::unique_ptr<DataHandler> DataHandlerRef;
  pugi::xml_node MoreGamesNode;
  int NextMGIndex = 0;

  /// Setting: base address of the per-app documents, ending in "/".
  std::string perAppXmlUrl;
  /// Size cap of a downloaded cross-promotion video, bytes (documents and pictures have their
  /// own, smaller caps).
  int maxVideoBytes = 32 << 20;

  XMLLoadHandler();
  ~XMLLoadHandler() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Routine LoadAllCommonXMLNew();
  Routine LoadMenuAdXML();
  /// Reads MainNode into the settings, stopping at the first missing or bad value.
  void ReadAllCommonXmlData();
  /// Reads MainMenuAdNode into the menu-ad and more-games lists and starts their downloads.
  void ReadMenuAdXmlData();
  Routine LoadMenuAd(int Index);
  Routine DownloadImg(std::string url, int Index);
  Routine DownloadVideo(int MiniGameAdIndex);
  bool IsFoundInList(const std::string& Url) const;
  int IsFoundMGLink(int Index) const;
  void LoadGameAd();

  /// The video-file step of slot `j` (1-based) with key prefix `prefix` and the document's
  /// file name: remembers the new name and deletes the file the slot had before.
  static void VideoFileStep(const std::string& prefix, int j, const std::string& fileName);

 private:
  AdManager* Manager() const;
  std::unique_ptr<pugi::xml_document> mainDoc_;
  std::unique_ptr<pugi::xml_document> menuDoc_;
};

}  // namespace fr
