/*
 * Numbers clock readings, event polls and shown frames with one running count, and keeps an item
 * only for a clock reading off the prediction, an event that came, or a frame due a digest. A poll
 * that found nothing leaves just its number and its part in the answers' digest. Sleeps take no
 * number; they only move the next predicted reading.
 */
#include "host/replay_recorder.h"

#include <algorithm>
#include <utility>

namespace flonk {

namespace {
// A frame's digest goes into the file at least this often, so that a playback that goes
// another way is caught within a second of it even where nothing happens.
constexpr Micros kCheckInterval{1'000'000};
}  // namespace

ReplayRecorder::ReplayRecorder(Host& inner, Micros perRead, Micros tolerance)
    : inner_(inner), start_(inner.StartTimeOfDay()), perRead_(perRead), tolerance_(tolerance) {}

ReplayFile ReplayRecorder::Recorded(const ReplayResult& result, std::string gameVersion,
                                    std::int64_t recordedAt) const {
  ReplayFile file;
  file.gameVersion = std::move(gameVersion);
  file.recordedAt = recordedAt;
  file.startTimeOfDay = start_;
  file.perRead = perRead_;
  file.result = result;
  file.calls = calls_;
  file.answers = answers_.Value();
  file.items = items_;
  return file;
}

Micros ReplayRecorder::Elapsed() {
  const std::uint64_t call = calls_++;
  const Micros real = inner_.Elapsed();
  const Micros expected = std::max(answer_, sleptTo_) + perRead_;
  sleptTo_ = Micros{0};
  Micros answer = expected;
  // With perRead 1, tolerance 1000, last answer 500 and a sleep to 2000, 2001 is expected: a real
  // 2600 still answers 2001, while 3500 is given as it is and kept as the step 3000. The max keeps
  // the clock from running back, so the step is never negative.
  if (real < expected || real - expected > tolerance_) answer = std::max(real, answer_);
  if (answer != expected) {
    items_.push_back(
        {call, ReplayItem::Kind::Time, static_cast<std::uint64_t>((answer - answer_).count()), {}});
  }
  answer_ = answer;
  answers_.Time(answer);
  return answer;
}

std::optional<HostEvent> ReplayRecorder::PollEvent() {
  const std::uint64_t call = calls_++;
  const std::optional<HostEvent> event = inner_.PollEvent();
  if (event) {
    items_.push_back({call, ReplayItem::Kind::Event, 0, *event});
    checkNext_ = true;
  }
  answers_.Event(event);
  return event;
}

void ReplayRecorder::Show(const Pixels& frame) {
  const std::uint64_t call = calls_++;
  if (checkNext_ || answer_ >= nextCheck_) {
    items_.push_back({call, ReplayItem::Kind::Check, FrameDigest(frame), {}, answers_.Value()});
    checkNext_ = false;
    nextCheck_ = answer_ + kCheckInterval;
  }
  answers_.Shown();
  shown_.Add(frame);
  inner_.Show(frame);
}

void ReplayRecorder::WaitUntil(Micros deadline) {
  sleptTo_ = std::max(sleptTo_, deadline);
  inner_.WaitUntil(deadline);
}

}  // namespace flonk
