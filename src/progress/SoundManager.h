#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

/// Plays every sound of a scene from a fixed table of 21 audio sources, one per sound, and
/// applies the saved sound and music switches to them by volume. A silenced slot still plays,
/// silently. One per scene, reached through Instance.
///
/// Slots (content fills `audioSource` in this order):
///   0 background music        7 bomb                  14 second star
///   1 button press            8 finish, 1 star        15 third star
///   2 boost                   9 finish, 2 stars       16 fail jingle
///   3 smash                  10 finish, 3 stars       17 coin
///   4 slide                  11 end music             18 magic box bonus
///   5 jump over              12 complete page opens   19 character unlocked by video
///   6 runner joins           13 star                  20 character bought with coins
/// Slots 0, 11 and 16 follow the music switch, every other slot the sound switch.
class SoundManager : public Component {
 public:
  static constexpr int kSlotCount = 21;
  static constexpr int kBackgroundMusic = 0;
  static constexpr int kButtonPressed = 1;
  static constexpr int kEndMusic = 11;
  static constexpr int kFailJingle = 16;

  /// The scene's sound manager: the first one woken while no other lives.
  static inline Ref<SoundManager> Instance;

  /// The 21 sources by slot (editor content; each holds one clip).
  std::vector<Ref<AudioSource>> audioSource;

  /// True for the music slots 0, 11 and 16.
  static bool IsMusicSlot(int index);

  /// Plays slot `Index` from its start (restarting it when it plays already).
  void PlaySound(int Index);
  /// Plays slot 1; every page button calls it first.
  void PlayButtonPressedSound();
  /// The button sound of the live sound manager, if there is one (pages call it on every tap).
  static void PlayButtonSound();
  /// Plays the background music, slot 0.
  void PlayBGMusicOne();
  /// Level won: fades the background music out and the end music (slot 11) in.
  void PlayEndSound();
  /// Level lost: fades the background music out and plays the fail jingle (slot 16).
  void PlayFailSound();
  /// Sets every sound-effect slot to volume 1 when SoundOnOff is 1, else to 0.
  void SetSound();
  /// Sets slots 0, 11 and 16 to volume 1 when MusicOnOff is 1, else to 0.
  void SetMusic();

  /// Fades `audio` out: at once and then once per frame, a volume above 0.02 moves 10 % of the
  /// way to 0; at or below 0.02 the source stops and the routine ends. From volume 1 that is
  /// 38 steps. The source keeps its low volume until SetMusic sets it again.
  Routine LowerVolume(Ref<AudioSource> audio);
  /// Plays `audio`, then at once and once per frame, while the music switch is on and the
  /// volume is below 1, moves the volume 10 % of the way to 1. With music off it stays silent.
  Routine IncreaseVolume(Ref<AudioSource> audio);

  void Awake() override;
  void Start() override;

 private:
  /// The source of slot `index`, or null (logged) when the table has no such slot.
  AudioSource* Slot(int index) const;
};

}  // namespace fr
