/*
 * Downloads two configuration documents one after the other and combines them into the one handed
 * back to the caller. LoadData waits for the per-app document, then the main one, and calls Merge
 * only if the first was fetched. The node members point into the documents held by this object, so
 * they are valid only as long as those documents are.
 */
#include "ads/DataHandler.h"

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UntilDone.h"
#include "platform/services/Application.h"

namespace fr {

namespace {
FetchLimits DocumentLimits() {
  FetchLimits l = HttpClient::DefaultLimits();
  l.maxBytes = 1u << 20;  // a configuration document is a few kilobytes
  return l;
}
}  // namespace

void DataHandler::Merge(pugi::xml_node mainRoot, pugi::xml_node appRoot) {
  if (!mainRoot || !appRoot) return;
  pugi::xml_node appAdType = appRoot.child("AdType");
  pugi::xml_node mainAdType = mainRoot.child("AdType");
  if (appAdType && mainAdType) {
    for (const char* name : {"RotationType", "RotationRewardType"}) {
      pugi::xml_attribute from = appAdType.attribute(name);
      if (!from) continue;
      pugi::xml_attribute to = mainAdType.attribute(name);
      // A missing attribute is added, so a per-app rotation takes effect even if the main document
      // has none.
      if (!to) to = mainAdType.append_attribute(name);
      to.set_value(from.value());
    }
  }
  pugi::xml_node appVantel = appRoot.child("VantelAds");
  if (appVantel && appVantel.attribute("ID")) {
    pugi::xml_node added = mainRoot.append_child("VantelAds");
    added.append_attribute("ID").set_value(appVantel.attribute("ID").value());
  }
}

Routine DataHandler::LoadData(std::string XMLLink, pugi::xml_document** result) {
  *result = nullptr;
  parsedWell = true;
  const std::string appUrl = xmlUrl + Application::identifier() + ".xml";
  auto app = HttpClient::Fetch(appUrl, FetchKind::Text, DocumentLimits());
  co_await UntilDone(*app);
  if (!app->ok()) {
    // A failed per-app fetch is tolerated: parsedWell stays true and the main document is used
    // unmerged. Malformed per-app XML, by contrast, rejects the whole result.
    IsDone = false;
    Log::Info("------ per-app XML not loaded: " + app->error());
  } else {
    IsDone = true;
    appDoc_.reset();
    const pugi::xml_parse_result parsed = appDoc_.load_string(app->text().c_str());
    if (!parsed) {
      Log::Info(std::string("------ per-app XML is not well-formed: ") + parsed.description());
      parsedWell = false;
    }
    MyNode = appDoc_.child("GameData");
  }

  auto main = HttpClient::Fetch(XMLLink, FetchKind::Text, DocumentLimits());
  co_await UntilDone(*main);
  if (!main->ok()) {
    Log::Info("------ main XML not loaded: " + main->error());
    *result = FinalXmlDoc.get();
    // FinalXmlDoc has not been touched yet, so a document from an earlier successful load is
    // returned again.
    co_return;
  }
  FinalXmlDoc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result parsed = FinalXmlDoc->load_string(main->text().c_str());
  if (!parsed) {
    Log::Info(std::string("------ main XML is not well-formed: ") + parsed.description());
    parsedWell = false;
  }
  if (!parsedWell) {
    // Frees the main document even when only the per-app one was malformed; the result stays null.
    FinalXmlDoc.reset();
    co_return;
  }
  MainNodeNew = FinalXmlDoc->child("GameData");
  if (IsDone) Merge(MainNodeNew, MyNode);
  *result = FinalXmlDoc.get();
}

}  // namespace fr
