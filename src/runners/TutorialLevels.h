#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class Text;

/// A tutorial volume of the first levels: when the lead runner enters it, it shows the move it
/// teaches (`tutorialNo` picks the message) for a short while: a help message in the help
/// panel (the hint line holds its words too but stays hidden meanwhile), a hint-only message
/// on the hint line for kHintSeconds. One message is on screen at a time: a new one replaces
/// the one showing, and each goes when its time is over. While `slowdown` or `speedup` is set it also eases the game's
/// time scale toward 0.3 or back toward 1, a little every frame.
class TutorialLevels : public Component {
 public:
  /// Seconds a hint-only message stays on the hint line.
  static constexpr float kHintSeconds = 2.5f;
  bool slowdown = false;
  bool speedup = false;
  int tutorialNo = 0;          ///< which message, 0..13
  Ref<Animator> textAnimator;  ///< the hint panel's, taken from HintController
  Ref<Text> text;              ///< the hint panel's text, taken from HintController
  std::string HelpTxt;         ///< the last help message shown
  float GameActiveTime = 0;    ///< how long the last help message stays, seconds

  /// What a volume does for one tutorial number.
  struct Message {
    std::string_view text;
    bool help;         ///< also shown in the help panel (otherwise the hint text only)
    float activeTime;  ///< GameActiveTime, seconds
    float logAfter;    ///< SetGamePause after this many seconds; 0: not at all
    float hideAfter;   ///< RemoveSlowMotion after this many seconds; 0: not at all
  };
  /// The message of `tutorialNo`, or null for a number with none.
  static const Message* MessageFor(int tutorialNo);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  /// Hides the help panel and clears the hint line, unless a later volume's message has
  /// replaced this one's.
  void RemoveSlowMotion();
  /// Clears the hint line (the end of a hint-only message), unless a later message replaced it.
  void HideHint();
  /// This volume's message is the one on screen.
  bool Showing() const;
  /// Writes "SetGamePause 11111" to the log (the pause itself is left out).
  void SetGamePause();
  /// Writes "SetGameContinue 11111" and resumes the game.
  void SetGameContinue();
  /// Time scale back to 1.
  void ResetTimeScale();
  void SetSlowMotion() {}
  void SetTimeScale() {}

 private:
  void Show(const Message& m);
  static inline Ref<TutorialLevels> shownBy_;  ///< the volume whose message is on screen
};

}  // namespace fr
