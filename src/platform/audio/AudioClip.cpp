/*
 * Turns a sound's name into a clip by reading only the header of its WAV file. Load builds the
 * path, looks in a process-wide map and on a miss calls FromFile, which has ReadWavHeader walk the
 * chunks and copies the result into a new clip. Failed reads are cached like good ones, so a
 * broken file is neither reopened nor logged again until ClearCache. The map has no lock, so Load
 * and ClearCache belong on one thread.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <unordered_map>

#include "platform/content/ContentPaths.h"
#include "platform/core/Log.h"

namespace fr {
namespace {

// Builds the value byte by byte, lowest first, so host byte order and alignment do not matter: 44
// AC 00 00 gives 0xAC44 = 44100. Each byte is widened before its shift to keep the top one out of
// a signed int's sign bit.
uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Can be partly filled when ReadWavHeader fails, so read it only after a true result.
struct WavInfo {
  int sampleRate = 0, channels = 0, bitsPerSample = 0;
  float length = 0;
  bool loop = false;
};

// Walks the RIFF chunks of a WAV file: 'fmt ' gives the format, 'data' the sample bytes (by
// size only; the samples are not read), 'smpl' the loop marks. Returns false with a reason.
bool ReadWavHeader(const std::filesystem::path& file, WavInfo& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the file is missing";
    return false;
  }
  in.seekg(0, std::ios::end);
  // tellg gives -1 on failure; clamping keeps that from becoming a huge unsigned size.
  const auto fileSize = uint64_t(std::max<std::streamoff>(0, in.tellg()));
  in.seekg(0);

  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff + 8), 4) != "WAVE") {
    error = "not a WAV file";
    return false;
  }

  bool haveFormat = false, haveData = false;
  uint16_t format = 0, blockAlign = 0;
  uint32_t byteRate = 0;
  uint64_t dataBytes = 0;
  uint64_t pos = 12;
  while (pos + 8 <= fileSize) {
    unsigned char head[8];
    // A short read in the previous chunk leaves the stream failed, and seekg would then fail too.
    in.clear();
    in.seekg(std::streamoff(pos));
    if (!in.read(reinterpret_cast<char*>(head), 8)) break;
    const std::string_view id(reinterpret_cast<char*>(head), 4);
    // Held in 64 bits so that adding a size near 4 GB to the position cannot wrap; the position
    // grows by at least 8 each round, which ends the loop.
    const uint64_t size = U32(head + 4);
    const uint64_t body = pos + 8;
    const uint64_t available = fileSize - body;  // a cut-off last chunk counts what is there
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || available < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
        error = "its format chunk is cut short";
        return false;
      }
      format = U16(fmt);
      out.channels = U16(fmt + 2);
      // A rate too large for int turns negative here and is refused by the check after the loop.
      out.sampleRate = int(U32(fmt + 4));
      byteRate = U32(fmt + 8);
      blockAlign = U16(fmt + 12);
      out.bitsPerSample = U16(fmt + 14);
      haveFormat = true;
    } else if (id == "data") {
      dataBytes = std::min(size, available);
      haveData = true;
    } else if (id == "smpl" && size >= 36 && available >= 36) {
      unsigned char smpl[36];
      if (in.read(reinterpret_cast<char*>(smpl), 36)) out.loop = U32(smpl + 28) > 0;
    }
    // An odd chunk shows the padding: a body at 44 with size 5 puts the next header at 44 + 5 + 1
    // = 50.
    pos = body + size + (size & 1);  // chunks are padded to an even size
  }

  if (!haveFormat) {
    error = "it has no format chunk";
    return false;
  }
  if (!haveData) {
    error = "it has no sample data";
    return false;
  }
  if (out.channels <= 0 || out.sampleRate <= 0) {
    error = "its format gives no channels or no sample rate";
    return false;
  }
  // Uncompressed formats: one block holds one sample of every channel. Others (ADPCM, ...)
  // state their mean byte rate, which is what their length follows.
  double bytesPerSecond = 0;
  if (format == kFormatPcm || format == kFormatFloat || format == kFormatExtensible) {
    // A zero block size is worked out from the sample width, rounded up to whole bytes: 12-bit
    // stereo gives 2 * ((12 + 7) / 8) = 4.
    const int block = blockAlign ? blockAlign : out.channels * ((out.bitsPerSample + 7) / 8);
    bytesPerSecond = double(block) * out.sampleRate;
  } else {
    bytesPerSecond = byteRate;
  }
  if (bytesPerSecond <= 0) {
    error = "its format gives no byte rate";
    return false;
  }
  // For 16-bit stereo at 44100 Hz, 352800 bytes / 176400 per second = 2 seconds.
  out.length = float(double(dataBytes) / bytesPerSecond);
  return true;
}

std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, lengthSeconds)), loop_(loop), loaded_(true) {}

std::filesystem::path AudioClip::FileFor(std::string_view name) {
  return ContentPaths::Root() / "sounds" / (std::string(name) + ".wav");
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string name, const std::filesystem::path& file,
                                                     std::string* error) {
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  // Set before the header is read, because AudioSource::Clip compares names and would resolve a
  // nameless failed clip again on every call.
  clip->name_ = std::move(name);
  WavInfo info;
  std::string why;
  if (!ReadWavHeader(file, info, why)) {
    if (error) *error = why;
    return clip;
  }
  // Set only on success: an empty path tells the SDL backend that there are no samples to load.
  clip->path_ = file;
  clip->length_ = info.length;
  clip->loop_ = info.loop;
  clip->loaded_ = true;
  clip->sampleRate_ = info.sampleRate;
  clip->channels_ = info.channels;
  clip->bitsPerSample_ = info.bitsPerSample;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
  const std::filesystem::path file = FileFor(name);
  // Keyed by the file, so moving the content root reads the other folder's clips.
  const std::string key = file.string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string error;
  auto clip = FromFile(std::string(name), file, &error);
  if (!clip->isLoaded())
    Log::Error("audio: sound '" + std::string(name) + "' (" + ContentPaths::Display(file) + ") " + error +
               "; it plays silent");
  cache.emplace(key, clip);
  return clip;
}

// Clips still held elsewhere live on through their shared pointers.
void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace fr
