// JsonRecordReader over a table of documents: outcomes, defaults, why a document failed, and warnings
// that name members only.
#include "platform/net/json_record_reader.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace lh {
namespace {

// Feeds each row of a table of documents to a new reader and a new capturing log, then compares
// the outcome, the four record members, the error text and the log lines. The record type starts
// at zero and empty text, so a member the reader leaves alone shows up as its default. A row
// expects a failure text, one warned member or neither, and all three kinds pass through the same
// assertions. That keeps the rule for refusing a whole document and the rule for skipping one bad
// member side by side in one table.
struct Sample {
  float timeInSeconds = 0.0f;
  std::int32_t showAd = 0;
  std::int32_t androidGameId = 0;
  std::string urlNew;
};

// Each call ties a JSON member name to a pointer to member and hands the reader back, which is
// what lets the calls chain. Pointers to members name a field of the type, not of one object, so
// the finished reader can be returned by value and used on a record that does not exist yet.
JsonRecordReader<Sample> sampleReader() {
  JsonRecordReader<Sample> reader("config");
  reader.number("timeInSeconds", &Sample::timeInSeconds)
      .integer("showAd", &Sample::showAd)
      .integer("androidGameId", &Sample::androidGameId)
      .text("urlNew", &Sample::urlNew);
  return reader;
}

// The expected record is checked for Failed rows too. NumberBeyondDouble holds a good showAd of 1
// ahead of its bad number and still expects showAd 0, so nothing read before the failure may reach
// the caller.
struct DocumentCase {
  const char* name;
  std::string body;
  // Record says the document was a usable object, even when a member in it was skipped. The number
  // 1e300 parses as a double but does not fit a float, so the outcome stays Record with a warning,
  // while 1e400 overflows the double itself and makes the outcome Failed. Empty text is neither:
  // it gives NoRecord, with no error and no warning.
  JsonReadOutcome outcome;
  Sample expected;
  const char* warnedMember;  // nullptr: no warning expected
  // Rows that do not fail leave this out, and the comparison then demands an empty error text from
  // them.
  const char* error = "";    // why a Failed document failed
};

// googletest finds this through the namespace of the argument, so it has to stay beside the type.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class JsonRecordReaderTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(JsonRecordReaderTest, ReadsTheDocument) {
  const DocumentCase& c = GetParam();
  // A log for each row keeps the warnings of one document out of the line count of the next.
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);

  const JsonReadResult<Sample> result = sampleReader().read(c.body, log);

  EXPECT_EQ(result.outcome, c.outcome);
  // Exact comparison of floats works because the values in the table, such as 2.5 and 3, have
  // exact binary forms.
  EXPECT_EQ(result.record.timeInSeconds, c.expected.timeInSeconds);
  EXPECT_EQ(result.record.showAd, c.expected.showAd);
  EXPECT_EQ(result.record.androidGameId, c.expected.androidGameId);
  EXPECT_EQ(result.record.urlNew, c.expected.urlNew);
  EXPECT_EQ(result.error, c.error);
  const auto lines = capture->lines();
  if (c.warnedMember) {
    // This has to be an ASSERT: with no line captured, lines[0] below would read past the end of
    // the vector.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    // Only the word member and the name after it are fixed, so the rest of the warning may be
    // reworded freely.
    EXPECT_NE(lines[0].text.find(std::string("member ") + c.warnedMember), std::string::npos)
        << lines[0].text;
  } else {
    // A failed document is the caller's to report, once.
    EXPECT_TRUE(lines.empty());
  }
  // Values, whatever they are, stay out of the log.
  for (const auto& line : lines) EXPECT_EQ(line.text.find("S3CRET"), std::string::npos) << line.text;
}

const Sample kDefaults{};

// A depth of 2 gives [[]]. The rows put the result inside an object, which is a level of its own:
// 63 arrays make 64 levels and pass, 64 arrays make 65 and fail.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Byte positions count from 1. In TrailingGarbage the object takes bytes 1 to 12 and the space
// byte 13, so the error is at 14. Truncated has 17 bytes and reports 18, one past the end.
// NumberBeyondDouble reports 33, the last digit of the number, and LoneSurrogate 28, the quote
// found where a second escape had to follow. The smallest 32-bit value is written -2147483647 - 1
// because 2147483648 alone does not fit an int. Row names become test names, so they must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonRecordReaderTest,
    ::testing::Values(
        DocumentCase{"EmptyObject", "{}", JsonReadOutcome::Record, kDefaults, nullptr},
        DocumentCase{
            "AnyOrderUnknownIgnored",
            R"({"urlNew":"https://u","extra":[1,{"a":2}],"androidGameId":-5,"timeInSeconds":2.5,"showAd":1})",
            JsonReadOutcome::Record, Sample{2.5f, 1, -5, "https://u"}, nullptr},
        DocumentCase{"Int32Limits", R"({"showAd":2147483647,"androidGameId":-2147483648})",
                     JsonReadOutcome::Record, Sample{0.0f, 2147483647, -2147483647 - 1, ""}, nullptr},
        DocumentCase{"IntegerForFloat", R"({"timeInSeconds":3})", JsonReadOutcome::Record,
                     Sample{3.0f, 0, 0, ""}, nullptr},
        DocumentCase{"EmptyText", "", JsonReadOutcome::NoRecord, kDefaults, nullptr},
        DocumentCase{"Array", "[]", JsonReadOutcome::Failed, kDefaults, nullptr,
                     "the document is not a JSON object"},
        DocumentCase{"String", "\"x\"", JsonReadOutcome::Failed, kDefaults, nullptr,
                     "the document is not a JSON object"},
        DocumentCase{"Null", "null", JsonReadOutcome::Failed, kDefaults, nullptr,
                     "the document is not a JSON object"},
        DocumentCase{"NotJson", "S3CRET json", JsonReadOutcome::Failed, kDefaults, nullptr,
                     "not valid JSON at byte 1: invalid literal"},
        DocumentCase{"Truncated", R"({"urlNew":"S3CRET)", JsonReadOutcome::Failed, kDefaults, nullptr,
                     "not valid JSON at byte 18: invalid string: missing closing quote"},
        DocumentCase{"TrailingGarbage", R"({"showAd":1} S3CRET)", JsonReadOutcome::Failed, kDefaults, nullptr,
                     "not valid JSON at byte 14: invalid literal"},
        DocumentCase{"InvalidUtf8", "{\"urlNew\":\"\xff\xfe\"}", JsonReadOutcome::Failed, kDefaults, nullptr,
                     "not valid JSON at byte 12: invalid string: ill-formed UTF-8 byte"},
        // One bad value anywhere, even in a member nobody reads, fails the whole document: say which.
        DocumentCase{"NumberBeyondDouble", R"({"showAd":1,"timeInSeconds":1e400})", JsonReadOutcome::Failed,
                     kDefaults, nullptr, "number out of range at byte 33"},
        DocumentCase{
            "LoneSurrogate", R"({"showAd":1,"extra":"\ud800"})", JsonReadOutcome::Failed, kDefaults, nullptr,
            "not valid JSON at byte 28: invalid string: surrogate U+D800..U+DBFF must be followed by "
            "U+DC00..U+DFFF"},
        DocumentCase{"NestedAtTheLimit", R"({"showAd":1,"extra":)" + nested(63) + "}",
                     JsonReadOutcome::Record, Sample{0.0f, 1, 0, ""}, nullptr},
        DocumentCase{"NestedPastTheLimit", R"({"showAd":1,"extra":)" + nested(64) + "}",
                     JsonReadOutcome::Failed, kDefaults, nullptr, "nested deeper than 64 levels"},
        DocumentCase{"NestedVeryDeep", R"({"extra":)" + nested(140000) + "}", JsonReadOutcome::Failed,
                     kDefaults, nullptr, "nested deeper than 64 levels"},
        DocumentCase{"StringForInt", R"({"showAd":"S3CRET","androidGameId":7})", JsonReadOutcome::Record,
                     Sample{0.0f, 0, 7, ""}, "showAd"},
        DocumentCase{"FractionForInt", R"({"showAd":1.5,"androidGameId":7})", JsonReadOutcome::Record,
                     Sample{0.0f, 0, 7, ""}, "showAd"},
        // A whole number counts as that integer however it is written.
        DocumentCase{"WholeFloatForInt", R"({"showAd":1.0,"androidGameId":-2e3})", JsonReadOutcome::Record,
                     Sample{0.0f, 1, -2000, ""}, nullptr},
        DocumentCase{"WholeFloatAtTheLimits", R"({"showAd":2147483647.0,"androidGameId":-2147483648.0})",
                     JsonReadOutcome::Record, Sample{0.0f, 2147483647, -2147483647 - 1, ""}, nullptr},
        DocumentCase{"WholeFloatTooBigForInt", R"({"androidGameId":2147483648.0,"showAd":1})",
                     JsonReadOutcome::Record, Sample{0.0f, 1, 0, ""}, "androidGameId"},
        DocumentCase{"TooBigForInt", R"({"androidGameId":3000000000,"showAd":1})", JsonReadOutcome::Record,
                     Sample{0.0f, 1, 0, ""}, "androidGameId"},
        DocumentCase{"TooSmallForInt", R"({"androidGameId":-2147483649})", JsonReadOutcome::Record, kDefaults,
                     "androidGameId"},
        DocumentCase{"NullForInt", R"({"showAd":null})", JsonReadOutcome::Record, kDefaults, "showAd"},
        DocumentCase{"BoolForFloat", R"({"timeInSeconds":true,"showAd":1})", JsonReadOutcome::Record,
                     Sample{0.0f, 1, 0, ""}, "timeInSeconds"},
        DocumentCase{"TooBigForFloat", R"({"timeInSeconds":1e300})", JsonReadOutcome::Record, kDefaults,
                     "timeInSeconds"},
        DocumentCase{"NumberForText", R"({"urlNew":5,"showAd":1})", JsonReadOutcome::Record,
                     Sample{0.0f, 1, 0, ""}, "urlNew"},
        DocumentCase{"ObjectForText", R"({"urlNew":{"S3CRET":1}})", JsonReadOutcome::Record, kDefaults,
                     "urlNew"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace lh
