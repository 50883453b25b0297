/*
 * Checks the texts, type hierarchy and stack traces of the Sys exceptions, and the functions that
 * raise the shared errors. Some tests build an exception and compare its kind name and message
 * with fixed strings. Others throw one and look at what a handler gets, either by a typed catch or
 * through Sys::CurrentException inside catch (...). The last test turns to the EXPECT_RAISES
 * helper itself, which the test before it relies on, and makes sure that it can also report
 * failure.
 */
#include <gtest/gtest.h>

#include "ExpectRaises.h"
#include "Sys/Exception.h"

// Outside the anonymous namespace so that its name is in the stack text.
__attribute__((noinline)) void RaiseForStackTest() { throw Sys::InvalidCastException(); }

namespace {

[[noreturn]] void RaiseInner() { throw Sys::FormatException("inner text"); }

TEST(ExceptionTest, DefaultMessagesPerKind) {
  struct Case {
    std::string kind;
    std::string message;
  };
  // Each row copies both texts into std::string, so nothing refers to the temporary exceptions
  // once the array is built.
  const Case cases[] = {
      {Sys::Exception().KindName(), Sys::Exception().Message()},
      {Sys::NotSupportedException().KindName(), Sys::NotSupportedException().Message()},
      {Sys::NullReferenceException().KindName(), Sys::NullReferenceException().Message()},
      {Sys::OverflowException().KindName(), Sys::OverflowException().Message()},
      {Sys::KeyNotFoundException().KindName(), Sys::KeyNotFoundException().Message()},
  };
  EXPECT_EQ(cases[0].kind, "System.Exception");
  EXPECT_EQ(cases[0].message, "Exception of type 'System.Exception' was thrown.");
  EXPECT_EQ(cases[1].message, "Specified method is not supported.");
  EXPECT_EQ(cases[2].message, "Object reference not set to an instance of an object.");
  EXPECT_EQ(cases[3].kind, "System.OverflowException");
  EXPECT_EQ(cases[3].message, "Arithmetic operation resulted in an overflow.");
  EXPECT_EQ(cases[4].kind, "System.Collections.Generic.KeyNotFoundException");
}

TEST(ExceptionTest, GivenMessageIsKeptExactlyEvenWhenEmpty) {
  EXPECT_EQ(Sys::InvalidOperationException("List is empty").Message(), "List is empty");
  // An empty message still counts as given: the default text is used only when the constructor
  // gets no message.
  EXPECT_EQ(Sys::InvalidOperationException("").Message(), "");
  EXPECT_EQ(Sys::Exception("리스트 비어있음").Message(), "리스트 비어있음");
}

TEST(ExceptionTest, ArgumentKindsNameTheirParameter) {
  Sys::ArgumentNullException null("list");
  EXPECT_EQ(null.Message(), "Value cannot be null. (Parameter 'list')");
  // Message() adds the parameter suffix to the text, while BareMessage() leaves it out.
  EXPECT_EQ(null.BareMessage(), "Value cannot be null.");
  EXPECT_EQ(null.ParamName(), "list");
  // A single string is the message for ArgumentException but the parameter name for
  // ArgumentNullException, so "bad" comes back whole while "list" above ended up in the suffix.
  EXPECT_EQ(Sys::ArgumentException("bad").Message(), "bad");
  EXPECT_EQ(Sys::ArgumentException().Message(), "Value does not fall within the expected range.");
  EXPECT_EQ(Sys::ArgumentNullException().Message(), "Value cannot be null.");
}

TEST(ExceptionTest, OverflowIsArithmeticAndNullArgumentIsArgument) {
  // EXPECT_THROW also accepts a derived type, so passing here means a handler for the base kind
  // catches the derived one.
  EXPECT_THROW(throw Sys::OverflowException(), Sys::ArithmeticException);
  EXPECT_THROW(throw Sys::ArgumentNullException("x"), Sys::ArgumentException);
}

TEST(ExceptionTest, FullTextHasKindMessageInnerAndStack) {
  std::shared_ptr<const Sys::Exception> inner;
  try {
    RaiseInner();
  } catch (...) {
    // The shared pointer keeps the caught exception alive after the handler ends, so it can serve
    // as the inner one below.
    inner = Sys::CurrentException();
  }
  ASSERT_TRUE(inner);
  EXPECT_STREQ(inner->KindName(), "System.FormatException");
  Sys::Exception outer("outer text", inner);
  std::string text = outer.ToString();
  // Only this head is compared in full; the frames that follow depend on the build.
  std::string head = "System.Exception: outer text\n ---> System.FormatException: inner text\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("\n   --- End of inner exception stack trace ---\n   at "), std::string::npos);
  // The outer exception is never thrown, yet it has a stack trace, so the trace does not depend on
  // a throw.
  EXPECT_FALSE(outer.StackTrace().empty());
  EXPECT_EQ(outer.StackTrace().substr(0, 6), "   at ");
  // With an empty message the colon and space go too: 16 characters of kind name and the line
  // break make 17.
  EXPECT_EQ(Sys::Exception("").ToString().substr(0, 17), "System.Exception\n");
}

TEST(ExceptionTest, StackStartsWhereTheErrorWasRaised) {
  try {
    RaiseForStackTest();
  } catch (const Sys::Exception& e) {
    // The first frame must be the raising function itself, with no frame of the exception's own
    // constructor above it.
    std::string first = e.StackTrace().substr(0, e.StackTrace().find('\n'));
    EXPECT_EQ(first, "   at RaiseForStackTest()");
  }
}

TEST(ExceptionTest, CurrentExceptionKeepsKindAndWrapsForeignErrors) {
  try {
    throw Sys::ArgumentNullException("p");
  } catch (...) {
    auto e = Sys::CurrentException();
    // The cast works only if the real type was kept; a copy sliced to Sys::Exception would give
    // null.
    EXPECT_NE(dynamic_cast<const Sys::ArgumentNullException*>(e.get()), nullptr);
    EXPECT_EQ(e->Message(), "Value cannot be null. (Parameter 'p')");
  }
  try {
    throw std::runtime_error("boom");
  } catch (...) {
    auto e = Sys::CurrentException();
    // An error from outside the Sys family comes back as the general kind, with its what() text as
    // the message.
    EXPECT_STREQ(e->KindName(), "System.Exception");
    EXPECT_EQ(e->Message(), "boom");
  }
}

TEST(ExceptionTest, NamedRaisesGiveTheSharedTexts) {
  EXPECT_RAISES(Sys::ThrowIndexOutOfCollection("idx"), Sys::ArgumentException,
                "Index was out of range. Must be non-negative and less than the size of the collection.", "idx");
  EXPECT_RAISES(Sys::ThrowIndexOutOfLength("index"), Sys::ArgumentException,
                "Index was out of range. Must be non-negative and less than or equal to the length.", "index");
  EXPECT_RAISES(Sys::ThrowNegativeNumber("count"), Sys::ArgumentException, "Non-negative number required.", "count");
  EXPECT_RAISES(Sys::ThrowDuplicateKey(), Sys::ArgumentException, "An item with the same key has already been added.",
                "key");
  EXPECT_RAISES(Sys::ThrowCollectionModified(), Sys::InvalidOperationException,
                "Collection was modified; enumeration operation may not execute.");
  EXPECT_RAISES(Sys::ThrowInputNotInFormat(), Sys::FormatException, "Input string was not in a correct format.");
}

TEST(ExceptionTest, RaisesHelperChecksKindMessageAndParameter) {
  // The expected message is the bare one; the parameter name is given separately and not as a
  // suffix.
  EXPECT_RAISES(throw Sys::ArgumentNullException("list"), Sys::ArgumentNullException, "Value cannot be null.", "list");
  // Unlike EXPECT_THROW, asking for the base kind with no parameter name does not pass when the
  // derived kind is thrown.
  EXPECT_FALSE(ketta::test::Raises<Sys::ArgumentException>([] { throw Sys::ArgumentNullException("list"); }, "s",
                                                           "Value cannot be null."));
  EXPECT_FALSE(ketta::test::Raises<Sys::ArgumentNullException>([] { throw Sys::ArgumentNullException("list"); }, "s",
                                                               "Value cannot be null.", "other"));
  // A body that raises nothing is a failure too.
  EXPECT_FALSE(ketta::test::Raises<Sys::FormatException>([] {}, "s", "x"));
  int* p = nullptr;
  EXPECT_RAISES(Sys::ThrowIfNull(p), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

}  // namespace
