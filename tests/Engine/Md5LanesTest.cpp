// Eight digests side by side equal the digests made one at a time, whatever the
// lengths (around the block and padding edges) and whichever lanes sit out a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "Tovra/Md5.h"
#include "Tovra/Md5Lanes.h"

namespace {

using Tovra::Md5;
using Tovra::Md5Lanes;

// MD5 adds one marker byte and an 8-byte length to the message. With 55 bytes left these still fit
// in the 64-byte block, with 56 they need another; 119 and 120 repeat that edge one block later.
const std::vector<std::size_t> kLengths{0,   1,   55,  56,   57,   63,     64,     65,
                                        119, 120, 128, 1000, 4113, 100000, 262147, 3 * 64};

// Fills the message from a fixed generator seeded by the index, so messages differ from each other
// but are the same in each run. The byte is taken from bits 23 to 30 because the low bits of such
// a generator repeat quickly.
std::vector<std::uint8_t> Message(std::size_t index, std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  std::uint32_t x = static_cast<std::uint32_t>(index) + 1;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(x >> 23);
  }
  return bytes;
}

TEST(Md5LanesTest, LastBytesAloneGiveTheDigest) {
  Md5Lanes lanes;
  for (std::size_t i = 0; i < kLengths.size(); ++i) {
    SCOPED_TRACE(kLengths[i]);
    const auto message = Message(i, kLengths[i]);
    const std::size_t lane = i % Md5Lanes::kLanes;
    lanes.Start(lane);
    EXPECT_EQ(lanes.Final(lane, message.data(), message.size()), Md5::ComputeHash(message));
  }
}

TEST(Md5LanesTest, LanesSideBySideMatchTheDigestsOneAtATime) {
  std::vector<std::vector<std::uint8_t>> messages;
  for (std::size_t i = 0; i < 3 * kLengths.size(); ++i) messages.push_back(Message(i, kLengths[i % kLengths.size()]));
  struct Busy {
    std::size_t message;
    std::size_t done;
  };
  std::optional<Busy> busy[Md5Lanes::kLanes];
  Md5Lanes lanes;
  std::size_t next = 0;
  std::size_t finished = 0;
  for (std::size_t round = 0; finished < messages.size(); ++round) {
    // Makes a lane that stops advancing a test failure instead of an endless loop.
    ASSERT_LT(round, 100000u);
    for (std::size_t lane = 0; lane < Md5Lanes::kLanes; ++lane) {
      if (!busy[lane] && next < messages.size()) {
        lanes.Start(lane);
        busy[lane] = Busy{next++, 0};
      }
    }
    // Lanes with no whole block left end their digest; of the others, some sit out.
    const std::size_t blocks = 1 + round % 4;
    // Starts all null each round; a lane whose pointer stays null sits out the Update.
    std::array<const std::uint8_t*, Md5Lanes::kLanes> data{};
    for (std::size_t lane = 0; lane < Md5Lanes::kLanes; ++lane) {
      if (!busy[lane]) continue;
      const auto& message = messages[busy[lane]->message];
      const std::size_t left = message.size() - busy[lane]->done;
      // A lane with at least one whole block left, but fewer than this round's count, waits: 128
      // bytes wait while blocks is 3 and go on when it is 1 or 2. The counts repeat every 4 rounds
      // and the skips every 3, so each pairing comes up within 12 rounds and no lane waits for
      // ever.
      if (left < Md5Lanes::kBlockSize) {
        SCOPED_TRACE(busy[lane]->message);
        EXPECT_EQ(lanes.Final(lane, message.data() + busy[lane]->done, left), Md5::ComputeHash(message));
        busy[lane].reset();
        ++finished;
      } else if (left >= blocks * Md5Lanes::kBlockSize && (round + lane) % 3 != 0) {
        data[lane] = message.data() + busy[lane]->done;
        busy[lane]->done += blocks * Md5Lanes::kBlockSize;
      }
    }
    lanes.Update(data, blocks);
  }
}

}  // namespace
