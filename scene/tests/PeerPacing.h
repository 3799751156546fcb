#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace scene::testing {

// Keeps the clocks of two game processes together. Each game steps its own manual clock
// as fast as its core lets it, so on a loaded machine one game can live through many
// seconds while the other lives through one, and then the game's own time-outs (the move
// clocks, the wait for the host to start, the lost connection) fire on a peer that is
// merely slow. Here each side counts the frames it stepped since the join code changed
// hands, and the one ahead waits while it leads by more than a few frames: game time then
// means the same on both sides whatever the load.
//
// A wait never holds a frame back for more than kLongestHold: the game polls its
// connection once a frame, and the server cuts off a game that has been quiet for long.
// A side that stops beating (dead or hung) is not waited on for ever: after a long while
// without a sign of life, or at once when `peerAlive` says it is gone, pacing stops and
// the stall is reported with the step that side was at.
class PeerPacing {
 public:
  enum Side { Host = 0, Friend = 1 };
  // Where a side is, for the report of a stall.
  enum Step { Booting, Hosting, Joining, AwaitingMatch, Playing, AwaitingResult, Done };

  static constexpr std::int64_t kLeadFrames = 30;
  static constexpr std::chrono::seconds kSilentFor{60};
  static constexpr std::chrono::seconds kLongestHold{1};

  // Both sides open the same file; the host makes it before starting the friend.
  PeerPacing(const std::string& path, Side side, std::function<bool()> peerAlive)
      : me_(side), peerAlive_(std::move(peerAlive)) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0) return;
    if (::ftruncate(fd, sizeof(Shared)) == 0) {
      void* mapped = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (mapped != MAP_FAILED) shared_ = static_cast<Shared*>(mapped);
    }
    ::close(fd);
  }
  ~PeerPacing() {
    if (!shared_) return;
    SetStep(Done);
    ::munmap(shared_, sizeof(Shared));
  }
  PeerPacing(const PeerPacing&) = delete;
  PeerPacing& operator=(const PeerPacing&) = delete;

  bool ok() const { return shared_ != nullptr; }

  void SetStep(Step step) {
    if (shared_) Word(shared_->step[me_]).store(step);
    Beat();
  }
  // A sign of life from a side that is not stepping the shared clock yet (booting).
  void Beat() {
    if (shared_) Word(shared_->beats[me_]).fetch_add(1);
  }
  // This side's zero: the host when it hands the code over, the friend when it has read it.
  void Start() {
    if (!shared_) return;
    Word(shared_->frames[me_]).store(0);
    Word(shared_->started[me_]).store(1);
  }

  // After each frame this side stepped: waits while it is too far ahead of the other.
  void Stepped() {
    if (!shared_) return;
    if (!Word(shared_->started[me_]).load()) {
      Beat();
      return;
    }
    const std::int64_t mine = Word(shared_->frames[me_]).fetch_add(1) + 1;
    const Side other = Other();
    const auto heldFrom = std::chrono::steady_clock::now();
    while (!stalled_ && Word(shared_->step[other]).load() != Done) {
      const std::int64_t theirs =
          Word(shared_->started[other]).load() ? Word(shared_->frames[other]).load() : 0;
      if (mine - theirs <= kLeadFrames || std::chrono::steady_clock::now() - heldFrom > kLongestHold) return;
      if (PeerSilent()) {
        stalled_ = true;
        stalledAt_ = PeerStep();
        return;
      }
      ::usleep(200);
    }
  }

  // The other side is gone, or has shown no sign of life for kSilentFor.
  bool PeerSilent() {
    if (!shared_) return false;
    const std::int64_t beat = Word(shared_->beats[Other()]).load() + Word(shared_->frames[Other()]).load();
    const auto now = std::chrono::steady_clock::now();
    if (beat != lastBeat_) {
      lastBeat_ = beat;
      heardAt_ = now;
    }
    return (peerAlive_ && !peerAlive_()) || now - heardAt_ > kSilentFor;
  }
  bool PeerDone() const { return shared_ && Word(shared_->step[Other()]).load() == Done; }

  // The other side fell silent while this one waited on it; where it was then.
  bool PeerStalled() const { return stalled_; }
  std::string PeerStalledAt() const { return stalledAt_; }
  std::string PeerStep() const {
    if (!shared_) return "unknown";
    return StepName(static_cast<Step>(Word(shared_->step[Other()]).load()));
  }

  static std::string StepName(Step step) {
    switch (step) {
      case Booting:
        return "booting";
      case Hosting:
        return "making the room";
      case Joining:
        return "joining the room";
      case AwaitingMatch:
        return "waiting for the match to start";
      case Playing:
        return "playing the match";
      case AwaitingResult:
        return "waiting for the result screen";
      case Done:
        return "done";
    }
    return "unknown";
  }

 private:
  struct Shared {
    std::int64_t frames[2];
    std::int64_t beats[2];
    std::int64_t started[2];
    std::int64_t step[2];
  };
  static std::atomic_ref<std::int64_t> Word(std::int64_t& word) {
    return std::atomic_ref<std::int64_t>(word);
  }

  Side Other() const { return me_ == Host ? Friend : Host; }

  Side me_;
  std::function<bool()> peerAlive_;
  Shared* shared_ = nullptr;
  std::int64_t lastBeat_ = -1;
  std::chrono::steady_clock::time_point heardAt_ = std::chrono::steady_clock::now();
  bool stalled_ = false;
  std::string stalledAt_;
};

}  // namespace scene::testing
