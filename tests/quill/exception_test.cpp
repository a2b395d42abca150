// Exceptions keep their text in a fixed buffer; error records chain their texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/error.h"
#include "quill/abstract_factory.h"
#include "quill/error_info.h"
#include "quill/exception.h"

using namespace quill;

// Checks the text that exceptions and error records produce, above all at the edges: empty and
// null text, text too long for its buffer, and buffers of size zero. Error records format into a
// buffer given by the caller and can point to another record whose text is joined in.
TEST(Exception, MessagesAndDefaults) {
    EXPECT_STREQ(Exception().what(), "class quill::Exception");
    EXPECT_STREQ(io::Failure("").what(), "i/o error");
    EXPECT_STREQ(io::Failure(nullptr).what(), "i/o error");
    std::string long_text(3000, 'x');
    // Of 3000 characters 2047 are kept; the rest is cut without an error.
    EXPECT_EQ(std::string(Exception(long_text.c_str()).what()), long_text.substr(0, 2047));
    Exception copied = Exception("kept");
    EXPECT_STREQ(copied.what(), "kept");
}

TEST(Exception, FactoryExceptionNamesTheFactory) {
    try {
        throw_factory_exception("X");
        FAIL();
    } catch (const FactoryExc& e) {
        EXPECT_STREQ(e.what(), "Factory<X> not found");
        EXPECT_EQ(e.factory_name, "X");
    }
}

TEST(ErrorInfo, FormatsChainsAndEdges) {
    char buffer[64];
    ErrorInfo plain;
    EXPECT_EQ(plain.format(buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ErrorInfo("").format(buffer, sizeof buffer), 0u);
    EXPECT_EQ(plain.format(nullptr, 10), 0u);
    buffer[0] = 'q';
    // With a size of 0 there is no room even for a terminator, so the buffer must stay untouched.
    EXPECT_EQ(plain.format(buffer, 0), 0u);
    EXPECT_EQ(buffer[0], 'q');

    TextualErrorInfo inner("U");
    TextualErrorInfo outer("T", "S", &inner);
    // The inner text follows the outer one and the subject comes last: "T", "U", then " ('S')"
    // make 8 characters.
    EXPECT_EQ(outer.format(buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "TU ('S')");

    char small[5];
    TextualErrorInfo too_long("abcdefgh", "subject", &inner);
    // Five bytes hold four characters and the terminator; the result counts what was written, not
    // what the full text would need.
    EXPECT_EQ(too_long.format(small, sizeof small), 4u);
    EXPECT_STREQ(small, "abcd");
}

TEST(ErrorInfo, SystemRecordKeepsTheErrorOfItsMoment) {
    platform::os::set_last_error(2);
    SystemErrorInfo info;
    // Changes the last error after the record was made; the record must still say 2.
    platform::os::set_last_error(13);
    EXPECT_EQ(info.code, 2u);
    ErrorInfo file("save.dat", &info);
    char buffer[256];
    file.format(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), platform::os::error_text(2) + " ('save.dat')");
}
