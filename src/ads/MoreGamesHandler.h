#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// The strip of more-games tiles: one tile shows at each opening, the next game each time
/// (across runs).
class MoreGamesHandler : public Component {
 public:
  std::vector<Ref<GameObject>> MGList;  ///< tile objects, one per more-games entry, each with a RawImage
  static inline Ref<MoreGamesHandler> instance;
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  void Awake() override;
  void OnDestroy() override;
  /// Gives the tiles their pictures once the last more-games image has arrived.
  void CreateMGList(int count);
  void Open();
  void Close();
  void MGBtnClick(int index);
};

}  // namespace fr
