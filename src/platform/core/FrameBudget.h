#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace fr {

/// The parts of one frame a budget splits its CPU time into.
enum class FramePart : uint8_t {
  Input,          ///< input sources polled and applied (the frame's start)
  Scripts,        ///< game components' hooks, their starts, delayed calls and routines
  Physics,        ///< the physics world's steps
  Animation,      ///< animators posing their objects
  Tweens,         ///< the tween system
  Effects,        ///< particles and trails
  FrameBuilding,  ///< gathering and batching the scene for drawing
  Interface,      ///< canvases laid out and painted
  GlSubmission,   ///< the drawing backend's work and the swap
  Other,          ///< everything else the frame does (destroys, compaction, other systems)
  Count
};

/// Where a frame's CPU time goes, part by part, summed over the frames it was active for.
/// Off by default: the engine and the renderer ask `Active()` once per hook pass and time
/// nothing while it is null. Components and systems are charged to the part their type was
/// assigned (components default to Scripts, systems to Other).
class FrameBudget {
 public:
  using Clock = std::chrono::steady_clock;
  static FrameBudget* Active() { return active_; }
  static void SetActive(FrameBudget* budget) { active_ = budget; }

  template <class T>
  void Assign(FramePart part) {
    parts_[std::type_index(typeid(T))] = part;
  }
  /// Types whose work is timed part by part inside their own code: not charged as a whole.
  template <class T>
  void TimedInside() {
    inside_[std::type_index(typeid(T))] = true;
  }
  bool IsTimedInside(const std::type_info& type) const { return inside_.count(std::type_index(type)) > 0; }
  FramePart PartOf(const std::type_info& type, FramePart fallback) const {
    auto it = parts_.find(std::type_index(type));
    return it == parts_.end() ? fallback : it->second;
  }

  /// Also sums the calling thread's own CPU time for `part`'s scopes, beside their wall time. For
  /// the GL part, where a software rasteriser's worker threads do the drawing, the wall time
  /// includes the main thread's wait for them and the CPU time does not. Reading a thread's CPU
  /// clock is a system call, so it is kept for the few scopes of a frame that ask for it.
  void TrackThreadCpu(FramePart part) { tracksCpu_[size_t(part)] = true; }
  bool TracksThreadCpu(FramePart part) const { return tracksCpu_[size_t(part)]; }

  void Add(FramePart part, Clock::duration d) { seconds[size_t(part)] += std::chrono::duration<double>(d).count(); }
  void Reset() {
    seconds.fill(0);
    threadCpuSeconds.fill(0);
  }

  /// The calling thread's CPU time in seconds.
  static double ThreadCpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
  }

  std::array<double, size_t(FramePart::Count)> seconds{};
  /// Thread CPU time of the parts asked for with `TrackThreadCpu`; zero for the others.
  std::array<double, size_t(FramePart::Count)> threadCpuSeconds{};

  /// Charges the time until it ends to `part` when a budget is active.
  class Scope {
   public:
    explicit Scope(FramePart part) : budget_(active_), part_(part) {
      if (!budget_) return;
      if (budget_->TracksThreadCpu(part)) cpuStart_ = ThreadCpuNow();
      start_ = Clock::now();
    }
    ~Scope() {
      if (!budget_) return;
      budget_->Add(part_, Clock::now() - start_);
      if (cpuStart_ >= 0) budget_->threadCpuSeconds[size_t(part_)] += ThreadCpuNow() - cpuStart_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameBudget* budget_;
    FramePart part_;
    Clock::time_point start_{};
    double cpuStart_ = -1;
  };

 private:
  static inline FrameBudget* active_ = nullptr;
  std::unordered_map<std::type_index, FramePart> parts_;
  std::unordered_map<std::type_index, bool> inside_;
  std::array<bool, size_t(FramePart::Count)> tracksCpu_{};
};

}  // namespace fr
