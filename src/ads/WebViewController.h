#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// The bridge to the maker's web-view activity: preloads and shows the more-games and exit
/// pages, shows toasts, and takes the activity's callbacks (OpenLink, ExitApp,
/// vantelhideWebView) by operation name with one string argument.
class WebViewController : public Component {
 public:
  bool showWebView = false;
  bool showExitView = false;
  static inline Ref<WebViewController> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadDummyUrls();
  void ShowToastMsg(const std::string& msg);
  void ShowMoreGames();
  void BackPressedAction();
  void SetToastObj();
  // Callbacks of the activity.
  void OpenLink(const std::string& str);
  void ExitApp(const std::string& str);
  void vantelhideWebView(const std::string& str);
};

}  // namespace fr
