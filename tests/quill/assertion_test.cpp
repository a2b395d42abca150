// Failed checks are logged on "assertion" with their location, then thrown as standard errors.
#include "quill/assertion.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "io/stream_fixtures.h"

using namespace quill;

namespace {

// Raises errors through the quill helpers with a handler set and the log captured, then checks the
// three results: what the handler was told, the type and text thrown, and the lines logged. The
// handler leaves its findings in one shared record, which has to be cleared before use.
struct Seen {
    int calls = 0;
    std::string type;
    std::string message;
    int line = 0;
};
// Global because the handler is a plain function and has no other way to hand its findings to the
// test.
Seen seen;

bool watch(const SourceLocation& where, const char* type_name, const std::string& message) {
    ++seen.calls;
    seen.type = type_name;
    seen.message = message;
    seen.line = where.line;
    // With false returned the error is still thrown, as the checks below rely on.
    return false;
}

}  // namespace

TEST(Assertion, ReportsThenThrowsTheStandardError) {
    sunvale_test::ScratchFolder folder;
    quill_test::CapturedLog captured(folder);
    const AssertionHandler previous = set_assertion_handler(&watch);
    seen = Seen();

    try {
        raise_domain_error({"ConfigAttribute", 49, "quill::kestrel::ConfigAttribute::operator int"},
                           "Cannot convert value to Int");
        FAIL();
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Cannot convert value to Int");
    }
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.type, "std::domain_error");
    EXPECT_EQ(seen.line, 49);

    EXPECT_THROW(raise_runtime_error({"Skin", 7, "quill::kestrel::Skin::image"}, "No image"), std::runtime_error);
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.message, "No image");
    // Put back before the log is checked, so that errors raised by later tests do not reach watch.
    set_assertion_handler(previous);

    const std::string log = captured.text();
    EXPECT_NE(log.find("[assertion] error: std::domain_error\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ConfigAttribute(49) : quill::kestrel::ConfigAttribute::operator int : \n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("    Cannot convert value to Int\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Skin(7) : quill::kestrel::Skin::image"), std::string::npos) << log;
}

TEST(Assertion, AnUnstatedLocationIsTheSourceFileInTheTreeAndItsLine) {
    sunvale_test::ScratchFolder folder;
    quill_test::CapturedLog captured(folder);
    // The call that raises must stay on the very next line, since QUILL_HERE records the line it
    // stands on; anything put between the two breaks the match.
    const int line = __LINE__ + 1;
    EXPECT_THROW(raise_runtime_error(QUILL_HERE, "Raised here"), std::runtime_error);

    // Relative to the source tree, whichever folder the tree was built in.
    const std::string expected = "tests/quill/assertion_test.cpp(" + std::to_string(line) + ") : TestBody : ";
    const std::string log = captured.text();
    EXPECT_NE(log.find(" " + expected + "\n"), std::string::npos) << log;
}
