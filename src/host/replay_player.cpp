/*
 * Answers a program's host calls from a recorded run instead of a real clock and keyboard. Each
 * Elapsed, PollEvent and Show takes a call number through NextCall, which finds the item recorded
 * for it, if any; the answers are folded into a digest and compared with the file's. The first
 * mismatch throws ReplayDiverged. A window is optional: it shows the frames, sets the pace and can
 * end the playback.
 */
#include "host/replay_player.h"

#include <algorithm>

#include "screen/clock.h"

namespace flonk {

namespace {
// A clock reading or an event of the file changed, or a program that sleeps otherwise: the same
// frames, maybe, but not the run's.
constexpr const char* kToldOtherwise = "what the program was told differs from the run's";
}  // namespace

ReplayPlayer::ReplayPlayer(const ReplayFile& file, Host* window) : file_(file), window_(window) {
  // The window's clock at the start, which Pace() adds to the run's readings.
  if (window_ != nullptr) offset_ = window_->Elapsed();
}

bool ReplayPlayer::Complete() const {
  return calls_ == file_.calls && next_ == file_.items.size();
}

std::int64_t ReplayPlayer::Tick() const {
  return TickAt(file_.startTimeOfDay + answer_) - TickAt(file_.startTimeOfDay);
}

void ReplayPlayer::Diverge(const std::string& what) const {
  throw ReplayDiverged(Tick(), what);
}

const ReplayItem* ReplayPlayer::NextCall(ReplayItem::Kind expected) {
  if (calls_ >= file_.calls) {
    if (!closeAtEnd_) Diverge("the program went on past the run's end");
    ++calls_;
    return nullptr;
  }
  const std::uint64_t call = calls_++;
  // No item at this call means the usual answer: the expected time, no event or an unchecked
  // frame.
  if (next_ == file_.items.size() || file_.items[next_].call != call) return nullptr;
  const ReplayItem& item = file_.items[next_++];
  if (item.kind != expected) Diverge("the program asked its host for other things than in the run");
  return &item;
}

void ReplayPlayer::CheckAnswers(std::uint32_t expected) const {
  // After the user quits, the answers are no longer the run's, so they are not compared.
  if (file_.version >= 2 && !quit_ && answers_.Value() != expected) Diverge(kToldOtherwise);
}

void ReplayPlayer::CheckAnswersAtEnd() const {
  if (calls_ == file_.calls) CheckAnswers(file_.answers);
}

Micros ReplayPlayer::Elapsed() {
  const ReplayItem* item = NextCall(ReplayItem::Kind::Time);
  // With the last answer at 1000, a sleep to 5000 and a step of 2, this is 5002. A recorded value
  // counts from the last answer instead, not from the sleep.
  const Micros expected = std::max(answer_, sleptTo_) + file_.perRead;
  sleptTo_ = Micros{0};
  answer_ = item != nullptr ? answer_ + Micros{static_cast<std::int64_t>(item->value)} : expected;
  answers_.Time(answer_);
  CheckAnswersAtEnd();
  if (window_ != nullptr && answer_ > pacedTo_) Pace();
  return answer_;
}

std::optional<HostEvent> ReplayPlayer::PollEvent() {
  TakeWindowEvents();
  // The end the user asked for comes before the rest of the run.
  if (quit_) return HostEvent{HostEvent::Kind::Quit};
  // Worked out before NextCall, which moves calls_ on.
  const bool closed = closeAtEnd_ && calls_ >= file_.calls;
  const ReplayItem* item = NextCall(ReplayItem::Kind::Event);
  if (closed) return HostEvent{HostEvent::Kind::Quit};
  std::optional<HostEvent> event;
  if (item != nullptr) event = item->event;
  answers_.Event(event);
  CheckAnswersAtEnd();
  return event;
}

void ReplayPlayer::Show(const Pixels& frame) {
  shown_.Add(frame);
  const ReplayItem* item = NextCall(ReplayItem::Kind::Check);
  if (item != nullptr) {
    if (item->value != FrameDigest(frame)) Diverge("the frame shown differs from the run's");
    // Compared before Shown() folds this call in, as the recorded digest covers only the calls
    // before it.
    CheckAnswers(item->answers);
  }
  answers_.Shown();
  CheckAnswersAtEnd();
  if (window_ != nullptr) window_->Show(frame);
}

void ReplayPlayer::WaitUntil(Micros deadline) {
  sleptTo_ = std::max(sleptTo_, deadline);
}

void ReplayPlayer::Beep() {
  if (window_ != nullptr) window_->Beep();
}

void ReplayPlayer::TickWaitBegins() {
  if (window_ != nullptr) window_->TickWaitBegins();
}

void ReplayPlayer::TakeWindowEvents() {
  if (window_ == nullptr) return;
  while (const auto event = window_->PollEvent()) {
    if (event->kind == HostEvent::Kind::Quit) quit_ = true;
  }
}

// Sleeps in the window until its clock reaches the reading just given, as the run's clock did.
void ReplayPlayer::Pace() {
  const Micros target = answer_ + offset_;
  // Window events are taken after each wait, so that a quit ends the pacing early.
  while (!quit_ && window_->Elapsed() < target) {
    window_->WaitUntil(target);
    TakeWindowEvents();
  }
  pacedTo_ = answer_;
}

}  // namespace flonk
