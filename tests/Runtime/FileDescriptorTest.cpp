/*
 * Checks an owner of a Unix file descriptor against the kernel's own view. Tests open /dev/null,
 * hand the number to a Sys::FileDescriptor, and probe whether that number is still open after
 * destruction, release, reset or a move. An owner that holds nothing reports -1.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <type_traits>
#include <utility>

#include "Sys/FileDescriptor.h"

namespace {

// F_GETFD only reads the descriptor's flags, so the probe changes nothing. The kernel reuses freed
// numbers, so ask before anything else is opened.
bool IsOpen(int fd) { return fd >= 0 && ::fcntl(fd, F_GETFD) != -1; }

// A fresh descriptor on /dev/null.
int OpenNull() {
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  return fd;
}

static_assert(!std::is_copy_constructible_v<Sys::FileDescriptor>);
static_assert(!std::is_copy_assignable_v<Sys::FileDescriptor>);
static_assert(std::is_nothrow_move_constructible_v<Sys::FileDescriptor>);
static_assert(std::is_nothrow_move_assignable_v<Sys::FileDescriptor>);
// An implicit conversion would let a plain number become an owner unnoticed, and be closed with
// it.
static_assert(!std::is_convertible_v<int, Sys::FileDescriptor>);
static_assert(!std::is_convertible_v<Sys::FileDescriptor, bool>);

TEST(FileDescriptorTest, EmptyAndFailedOpensHoldNothing) {
  Sys::FileDescriptor none;
  EXPECT_FALSE(none.valid());
  EXPECT_FALSE(none);
  EXPECT_EQ(none.get(), -1);
  Sys::FileDescriptor failed(::open("/nonexistent/for/sure", O_RDONLY));
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.get(), -1);
  // A negative number other than -1 is stored as -1 too, so there is a single empty value.
  Sys::FileDescriptor other(-7);
  EXPECT_EQ(other.get(), -1);
}

TEST(FileDescriptorTest, ClosesWhenItGoes) {
  int fd = OpenNull();
  {
    Sys::FileDescriptor owner(fd);
    EXPECT_TRUE(owner);
    EXPECT_EQ(owner.get(), fd);
    EXPECT_TRUE(IsOpen(fd));
  }
  EXPECT_FALSE(IsOpen(fd));
}

TEST(FileDescriptorTest, ReleaseGivesItUpOpen) {
  int fd = OpenNull();
  {
    Sys::FileDescriptor owner(fd);
    EXPECT_EQ(owner.release(), fd);
    EXPECT_FALSE(owner);
    EXPECT_EQ(owner.release(), -1);
  }
  // After release() the caller owns the descriptor and has to close it.
  EXPECT_TRUE(IsOpen(fd));
  ::close(fd);
}

TEST(FileDescriptorTest, ResetClosesTheOldAndTakesTheNew) {
  int first = OpenNull();
  int second = OpenNull();
  Sys::FileDescriptor owner(first);
  owner.reset(second);
  EXPECT_FALSE(IsOpen(first));
  EXPECT_EQ(owner.get(), second);
  owner.reset(second);  // the same one again stays open
  EXPECT_TRUE(IsOpen(second));
  owner.reset();
  EXPECT_FALSE(owner);
  EXPECT_FALSE(IsOpen(second));
}

TEST(FileDescriptorTest, ResetLeavesErrnoAsItWas) {
  Sys::FileDescriptor owner(OpenNull());
  // Set after OpenNull, whose calls may change errno themselves.
  errno = ENOSPC;
  owner.reset();
  EXPECT_EQ(errno, ENOSPC);
}

TEST(FileDescriptorTest, MovesHandTheDescriptorOver) {
  int first = OpenNull();
  int second = OpenNull();
  Sys::FileDescriptor a(first);
  Sys::FileDescriptor b(std::move(a));
  EXPECT_FALSE(a);  // NOLINT(bugprone-use-after-move): a moved-from owner holds nothing
  EXPECT_EQ(b.get(), first);

  Sys::FileDescriptor c(second);
  c = std::move(b);  // closes c's own
  EXPECT_FALSE(IsOpen(second));
  EXPECT_EQ(c.get(), first);
  EXPECT_FALSE(b);  // NOLINT(bugprone-use-after-move)

  // Moving an owner onto itself must neither close the descriptor nor lose it.
  auto& self = c;
  c = std::move(self);
  EXPECT_TRUE(IsOpen(first));
  EXPECT_EQ(c.get(), first);
}

}  // namespace
