/*
 * Checks the signature and the body text as plain functions, without a server. Compute sorts the
 * fields by ordinal key order, escapes and joins their values, appends the key and returns the MD5
 * digest in hex. SerializeJson takes the same fields and a finished signature but sorts by culture
 * rules, so the two orders must not be merged.
 */
#include "WexloWeb/WexloWebSign.h"

#include <gtest/gtest.h>

#include "Sys/Culture.h"
#include "WexloWeb/WexloWebClient.h"

namespace {

using Ketta::Sdk::WexloWeb::WexloWebClient;
namespace Sign = Ketta::Sdk::WexloWeb::WexloWebSign;

// The expected digests depend on this key; several also appear in the client tests, so both places
// need the same text.
const std::string kKey = "KEY-zq81-DUMMY";

Sign::Fields PreOrderFields() {
  // Listed out of order, so that signing and writing the body each have to sort.
  return {{"type", "-3"},
          {"user_id", "-9000000000"},
          {"account", "acc"},
          {"game_player_id", "p1"},
          {"game_player_name", "名前"},
          {"role_level", "10"},
          {"product_id", "gem_01"},
          {"title", "A&B \"x\""},
          {"price", "1.99"},
          {"pay_amount", "199"},
          {"GUID", "g-1"},
          {"extend", std::nullopt}};
}

// Expected digests worked out apart from this code (MD5 of the joined, escaped values and the key).
TEST(WexloWebSignTest, SignsEscapedValuesInOrdinalKeyOrderThenTheKey) {
  struct Case {
    const char* name;
    Sign::Fields fields;
    std::optional<std::string> key;
    const char* sign;
  };
  // Null and empty values add nothing, so the third row signs 00 and the key, just as a request
  // with all texts unset does. With a null key the input is 00 alone. Names are not part of the
  // input, only their order matters.
  const Case cases[] = {
      {"pre-order", PreOrderFields(), kKey, "9ccb66235bc2272574349bdf547abfb2"},
      {"order",
       {{"type", "2"},
        {"user_id", "5"},
        {"pay_order_number", "PO-77"},
        {"product_id", "gem_01"},
        {"game_player_id", "p<1>"},
        {"receipt", "r'c&amp;"}},
       kKey,
       "c6c35203ab6911ddc73313b92c8976ec"},
      {"null texts",
       {{"type", "0"}, {"user_id", "0"}, {"account", std::nullopt}, {"title", std::nullopt}, {"GUID", ""}},
       kKey,
       "8504224d2488dc42c05f8fc493ced615"},
      {"null key", {{"type", "0"}, {"user_id", "0"}}, std::nullopt, "b4b147bc522828731f1a016bfa72c073"},
      {"already escaped", {{"a", "&amp;"}}, kKey, "6259fedd36c48ca4f06a7f1b08724f77"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sign::Compute(c.fields, c.key), c.sign) << c.name;
}

// The ampersand has to go first: replaced after <, it would also change the & of the new entity.
// Text that is already escaped is escaped once more.
TEST(WexloWebSignTest, HtmlSpecialCharsReplacesInOrderAmpersandFirst) {
  EXPECT_EQ(Sign::HtmlSpecialChars(std::nullopt), "");
  EXPECT_EQ(Sign::HtmlSpecialChars(""), "");
  EXPECT_EQ(Sign::HtmlSpecialChars("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#039;f");
  EXPECT_EQ(Sign::HtmlSpecialChars("&amp;"), "&amp;amp;");
  EXPECT_EQ(Sign::HtmlSpecialChars("한글 ü"), "한글 ü");
}

TEST(WexloWebSignTest, EscapeJsonStringUsesLongFormsBelowSpace) {
  struct Case {
    std::optional<std::string> in;
    std::string out;
  };
  const Case cases[] = {
      {std::nullopt, ""},
      {"", ""},
      {"\t\n\r", "\\t\\n\\r"},
      {"\b\f", "\\u0008\\u000c"},
      {std::string("\x00\x1f", 2), "\\u0000\\u001f"},
      {"say \"hi\" \\ /", "say \\\"hi\\\" \\\\ /"},
      {"\u2028 한글 \x7f", "\u2028 한글 \x7f"},
  };
  for (const Case& c : cases) EXPECT_EQ(WexloWebClient::EscapeJsonString(c.in), c.out) << c.out;
}

// The signature is sorted in like any other member, between role_level and title. The fields hold
// type and user_id as text, yet both must be written without quotes.
TEST(WexloWebSignTest, BodyOrdersMembersByCultureWithBareNumbers) {
  const std::string expected =
      R"({"account":"acc","extend":"","game_player_id":"p1","game_player_name":"名前","GUID":"g-1",)"
      R"("pay_amount":"199","price":"1.99","product_id":"gem_01","role_level":"10","sign":"S",)"
      R"("title":"A&B \"x\"","type":-3,"user_id":-9000000000})";
  // The same order under a Turkish and a German culture as under the invariant one.
  for (const char* culture : {"", "tr-TR", "de-DE", "en-US"}) {
    Sys::CultureScope scope(culture);
    EXPECT_EQ(WexloWebClient::SerializeJson(PreOrderFields(), "S"), expected) << culture;
  }
  Sign::Fields order{{"type", "1"},       {"user_id", "2"},        {"pay_order_number", "P"},
                     {"product_id", "x"}, {"game_player_id", "g"}, {"receipt", "a\bb"}};
  EXPECT_EQ(WexloWebClient::SerializeJson(order, "S"),
            R"({"game_player_id":"g","pay_order_number":"P","product_id":"x","receipt":"a\u0008b",)"
            R"("sign":"S","type":1,"user_id":2})");
}

}  // namespace
