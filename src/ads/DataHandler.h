#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "platform/core/Routine.h"

namespace fr {

/// Fetches the per-app document and the main document and merges the per-app rotation and
/// Vantel identifier into the main one. Owned by the configuration loader.
class DataHandler {
 public:
  /// Base address of the per-app documents, ending in "/"; the app identifier and ".xml" are
  /// appended.
  std::string xmlUrl;
  pugi::xml_node MyNode;                            ///< root "GameData" of the per-app document
  pugi::xml_node MainNodeNew;                       ///< root "GameData" of the main document after merging
  std::unique_ptr<pugi::xml_document> FinalXmlDoc;  ///< the main document; null until one parsed
  bool IsDone = false;                              ///< the per-app document was fetched
  /// False when the last fetched document (per-app or main) was not well-formed XML.
  bool parsedWell = true;

  /// Timed routine: fetches the per-app document, then `XMLLink`, merges, and leaves the result
  /// in `*result` (FinalXmlDoc, or null when the main document could not be fetched and none
  /// was before, or when a fetched document was not well-formed).
  Routine LoadData(std::string XMLLink, pugi::xml_document** result);

  /// The merge on its own: the per-app rotations replace those of main's "AdType" (added when
  /// missing), and a copy of the per-app "VantelAds" "ID" goes into a new "VantelAds" appended
  /// as main's last child. Overrides the per-app document lacks are skipped.
  static void Merge(pugi::xml_node mainRoot, pugi::xml_node appRoot);

 private:
  pugi::xml_document appDoc_;
};

}  // namespace fr
