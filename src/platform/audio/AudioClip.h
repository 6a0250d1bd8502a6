#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fr {

/// A sound as the audio layer knows it: its name, where its samples live, how long it plays
/// and whether it was authored as a loop.
///
/// Clips are WAV files in content/sounds/<name>.wav, read the first time a name is asked for
/// and shared from then on. Only the header is read here (format, length, loop marks); the
/// backend that makes the sound loads the samples itself from `path()`.
///
/// A clip whose file is missing or unreadable is a silent clip of length 0: it can be played
/// and stopped like any other, it is heard as nothing, and the problem is logged once per file.
class AudioClip {
 public:
  /// A clip with the given properties and no file behind it (backends, tools and tests).
  AudioClip(std::string name, float lengthSeconds, bool loop = false);

  /// The clip named `name` (content/sounds/<name>.wav), loaded on first use and cached. Never
  /// null: a missing or broken file gives a silent clip of length 0 and one log error.
  static std::shared_ptr<const AudioClip> Load(std::string_view name);
  /// Reads the WAV header of `file` without the cache. A missing or broken file gives a silent
  /// clip and, when `error` is given, the reason in it (nothing is logged).
  static std::shared_ptr<const AudioClip> FromFile(std::string name, const std::filesystem::path& file,
                                                   std::string* error = nullptr);
  /// Forgets every cached clip, so the next Load reads its file again (tools that rewrite sounds).
  static void ClearCache();
  /// Where Load looks for `name`: <content root>/sounds/<name>.wav.
  static std::filesystem::path FileFor(std::string_view name);

  const std::string& name() const { return name_; }
  /// The WAV file, empty for clips made in memory or whose file is missing.
  const std::filesystem::path& path() const { return path_; }
  /// Playing time in seconds at normal pitch; 0 for a silent clip.
  float length() const { return length_; }
  /// True when the file marks the clip as a loop (a WAV 'smpl' chunk with a loop); a source
  /// plays such a clip looping whatever its own loop flag says.
  bool loop() const { return loop_; }
  /// True when the clip's samples were found: false for a silent stand-in.
  bool isLoaded() const { return loaded_; }
  /// Samples per second, channels and bits per sample from the header (0 when not loaded).
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int bitsPerSample() const { return bitsPerSample_; }

 private:
  AudioClip() = default;

  std::string name_;
  std::filesystem::path path_;
  float length_ = 0;
  bool loop_ = false;
  bool loaded_ = false;
  int sampleRate_ = 0;
  int channels_ = 0;
  int bitsPerSample_ = 0;
};

}  // namespace fr
