// Log channels, filters, the ".log.ini" grammar, record layout, the throw reporter and the error box.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../io/stream_fixtures.h"
#include "platform/os/debug_output.h"
#include "quill/exception.h"
#include "quill/file_placement.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"
#include "quill/log/logged_errors.h"
#include "quill/log/report_error.h"
#include "support/open_fifo.h"

using namespace quill;
using sunvale_test::file_bytes;
using sunvale_test::ScratchFolder;

namespace {

// Every test starts with open filters and ends with them lowered again, as the program runs; the
// default log goes to the test's folder, not beside the test program.
class Log : public ::testing::Test {
protected:
    // Drops the parser's result, which says whether the text was free of errors; the grammar test
    // calls the parser itself to check it.
    void configure(const std::string& text) {
        std::istringstream in(text);
        parse_log_config(in);
    }
    ScratchFolder folder_;
    // Must stay declared after folder_: its initialiser takes a path from the folder, and it is
    // destroyed first, while the folder still exists.
    quill_test::CapturedLog captured_{folder_};
};

TEST_F(Log, RecordsCarryPrefixesAndIndents) {
    std::string path = folder_.at("records.log");
    {
        // The inner scope destroys channels, stream and buffer, in that order of dependence,
        // before the file is read back, so no text is still waiting in the buffer.
        LogFileBuf buffer(false);
        LogStream stream(&buffer, path.c_str(), kModeTrunc);
        LogChannel io_error(&stream, "quill.io", kLogError, 0);
        LogChannel warning(&stream, "beta", kLogWarning, 0);
        LogChannel unnamed(&stream, kLogInfo, 0);
        // The second line is indented by the width of "[quill.io] error: ", 18 characters, so it
        // lines up under the first.
        io_error.open() << "a\nb\n";
        {
            LogRecord record = unnamed.open();
            record << "one";
            // A flush in mid-record must not end it: "two" follows "one" without a second prefix.
            record.flush();
            record << "two";
        }
        // No end of line here, and the log adds none, so the next record's prefix follows on the
        // same line: "w[] x". Information records carry no word for their kind.
        warning.open() << "w";
        unnamed.open() << "x\n";
    }
    EXPECT_EQ(file_bytes(path),
              "[quill.io] error: a\n"
              "                  b\n"
              "[] onetwo[beta] warning: w[] x\n");
}

TEST_F(Log, LinesCarryTheirTimeAndPathsTheirSlashes) {
    std::string path = folder_.at("times.log");
    {
        LogFileBuf buffer(false);
        buffer.set_line_times(true);
        LogStream stream(&buffer, path.c_str(), kModeTrunc);
        LogChannel sound(&stream, "sound", kLogInfo, 0);
        LogChannel unnamed(&stream, kLogError, 0);
        // Backslashes come out as forward slashes in the file.
        sound.open() << "can't load: data\\sounds\\main_menu\\click in ..\\src\\quill\\stream(75)\n";
        unnamed.open() << "saved in /home/ann/Sun Vale//profiles//0/, see http://example.org//a\nsecond line\n";
    }
    const std::string text = file_bytes(path);
    // "   0.001 " and the like: seconds and milliseconds since the start, at every record's first
    // line; its later lines stand under it, blanks where the time is.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1)
        lines.push_back(text.substr(start, text.find('\n', start) - start));
    ASSERT_EQ(lines.size(), 3u) << text;
    // Only the first two lines open a record and carry a time; the third continues the second
    // record.
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string& line = lines[n];
        ASSERT_GE(line.size(), 9u) << line;
        EXPECT_EQ(line.find(' ', line.find('.')), line.find('.') + 4) << "three decimals, then a blank: " << line;
        EXPECT_EQ(line.find_first_not_of(" 0123456789"), line.find('.')) << line;
    }
    EXPECT_NE(text.find(" [sound] can't load: data/sounds/main_menu/click in ../src/quill/stream(75)\n"),
              std::string::npos)
        << text;
    // Doubled slashes shrink to one, except the pair after "http:", which has to survive for the
    // address to stay whole.
    EXPECT_NE(text.find(" [] error: saved in /home/ann/Sun Vale/profiles/0/, see http://example.org/a\n"),
              std::string::npos)
        << text;
    // Blanks as wide as the time, then the record's indent under "[] error: ": a figure on a
    // later line is not run together with the time by whoever reads the line's digits.
    const std::size_t time_width = lines[1].find(' ', lines[1].find('.')) + 1;
    // The 10 is the width of "[] error: ". With a nine-character time such as "   0.001 " the line
    // starts with 19 blanks.
    EXPECT_EQ(lines[2], std::string(time_width + 10, ' ') + "second line") << text;
}

// The error lines are kept as lines: a record's text split at its ends of line, a line left
// open ended by the next record, warnings and information left out, the last ten kept.
TEST_F(Log, ErrorLinesAreKeptInMemory) {
    std::string path = folder_.at("errors.log");
    LogFileBuf buffer(false);
    LogStream stream(&buffer, path.c_str(), kModeTrunc);
    LogChannel named(&stream, "beta", kLogError, 0);
    LogChannel unnamed(&stream, kLogError, 0);
    LogChannel warning(&stream, "beta", kLogWarning, 0);
    LogChannel info(&stream, kLogInfo, 0);
    // The count belongs to the whole process and may already include errors of earlier tests, so
    // the checks below compare against this starting value.
    const std::size_t before = logged_errors().count;
    // The empty line in the middle is not kept: this record adds two lines, and the open "three"
    // below makes it before + 3.
    named.open() << "one\n\ntwo\n";
    warning.open() << "a warning\n";
    {
        LogRecord record = unnamed.open();
        record << "three";
        record.flush();
        record << " and more";
    }
    EXPECT_EQ(logged_errors().count, before + 3) << "a line still open counts";
    info.open() << "information\n";
    LoggedErrors errors = logged_errors();
    EXPECT_EQ(errors.count, before + 3);
    ASSERT_GE(errors.last.size(), 3u);
    // The kept form differs from the file's: the word "error:" is left out, and an unnamed channel
    // gets no "[]". The text added after the flush extends the line already counted.
    EXPECT_EQ(std::vector<std::string>(errors.last.end() - 3, errors.last.end()),
              (std::vector<std::string>{"[beta] one", "[beta] two", "three and more"}));

    // Twelve more make before + 15. Only ten are kept, so "n0" and "n1" drop out along with the
    // earlier lines, and "n2" is now the oldest.
    for (int i = 0; i < 12; ++i) named.open() << "n" << i << "\n";
    errors = logged_errors();
    EXPECT_EQ(errors.count, before + 15);
    ASSERT_EQ(errors.last.size(), LoggedErrors::kKept);
    EXPECT_EQ(errors.last.front(), "[beta] n2");
    EXPECT_EQ(errors.last.back(), "[beta] n11");
}

TEST_F(Log, ConfigurationSetsThresholdsPerChannel) {
    std::string a_path = folder_.at("a.log"), b_path = folder_.at("b.log");
    {
        LogFileBuf a_buffer(false), b_buffer(false);
        LogStream a(&a_buffer, a_path.c_str(), kModeTrunc), b(&b_buffer, b_path.c_str(), kModeTrunc);
        LogChannel alpha_error(&a, "alpha", kLogError, 0), alpha_warning(&a, "alpha", kLogWarning, 0);
        LogChannel beta_info(&b, "beta", kLogInfo, 0);
        // Later sections refine earlier ones: "[*]" lowers every channel, then alpha gets 3 for
        // errors alone and beta, with no kind named, gets 1 for all kinds. The text after ";" is
        // ignored.
        configure("[!]\n= +*\n[*]\n= -*\n[alpha]\nerror = 3 ; comment\n[beta]\n= 1\n");
        // A threshold is inclusive: with error = 3, level 3 is written and level 4 is not. Alpha's
        // warnings stay lowered, so even level 0 is refused.
        alpha_error.open(3) << "e3\n";
        alpha_error.open(4) << "e4\n";
        alpha_warning.open(0) << "w0\n";
        beta_info.open(1) << "i1\n";
        beta_info.open(2) << "i2\n";
    }
    EXPECT_EQ(file_bytes(a_path), "[alpha] error: e3\n");
    EXPECT_EQ(file_bytes(b_path), "[beta] i1\n");
}

TEST_F(Log, ConfigurationFileIsReadAsText) {
    std::string path = folder_.at("game.log.ini");
    // The file has CR LF line ends, which must not spoil the section name or the number. A reader
    // that went on past \x1a would set gamma to 9 and enable level 3.
    sunvale_test::write_bytes(path, "[gamma]\r\ninfo = 2\r\n\x1a[gamma]\r\n= 9\r\n");
    LogFileBuf buffer(false);
    LogStream stream(&buffer, folder_.at("g.log").c_str(), kModeTrunc);
    LogChannel gamma(&stream, "gamma", kLogInfo, 0);
    // Lowers everything first, so that level 2 can only be enabled by the file read next.
    configure("[*]\n= -*\n");
    EXPECT_TRUE(read_log_config_file(path.c_str()));
    EXPECT_TRUE(gamma.enabled(2));
    EXPECT_FALSE(gamma.enabled(3));  // nothing after the Ctrl-Z counts
    EXPECT_FALSE(read_log_config_file(folder_.at("absent.log.ini").c_str()));
}

TEST_F(Log, ConfigurationGrammar) {
    struct Case {
        const char* text;
        // Expected thresholds, where -1 is what the leading "[*] = -*" leaves behind. A line
        // without a kind, or with an unknown one like "x", sets all three, so "= 5" overrides
        // "error = 3". One letter is enough for a kind. A value that is no number reads as 0, and
        // "i = -3" gives 2, one below the figure. A bare "*" means no limit, and a "[*]" that
        // comes after "[s]" overrides it.
        int error, warning, info;
        // The parser's return value: false for the "+=" and "-=" lines, which also leave the
        // thresholds as they were. "= abc" still counts as clean.
        bool clean;
    } cases[] = {
        {"[s]\nerror = 3\n= 5\n", 5, 5, 5, true},
        {"[s]\nerror = 3\n", 3, -1, -1, true},
        {"[s]\nw = 2\n", -1, 2, -1, true},
        {"[s]\nx = 2\n", 2, 2, 2, true},
        {"[s]\n= abc\n", 0, 0, 0, true},
        {"[s]\n+= 4\n", -1, -1, -1, false},
        {"[s]\n-= 4\n", -1, -1, -1, false},
        {"[s]\ni = 9\ni = -3\n// info = 9\n", -1, -1, 2, true},
        {"[\"s\"]\n* \n", INT_MAX, INT_MAX, INT_MAX, true},
        {"[s]\n= +*\n[*]\n= -*\n", -1, -1, -1, true},
    };
    for (const Case& c : cases) {
        // Filters outlive a parse, so without this reset a case would start from the thresholds of
        // the one before.
        reset_log_filters_for_tests();
        std::istringstream in(std::string("[*]\n= -*\n") + c.text);
        EXPECT_EQ(parse_log_config(in), c.clean) << c.text;
        // log_filter() hands out a reference to shared state, so the lock is held until the end of
        // the pass, while its fields are read.
        std::lock_guard<std::recursive_mutex> guard(log_lock());
        const LogFilter& s = log_filter("s");
        EXPECT_EQ(s.threshold[0], c.error) << c.text;
        EXPECT_EQ(s.threshold[1], c.warning) << c.text;
        EXPECT_EQ(s.threshold[2], c.info) << c.text;
    }
}

TEST_F(Log, NothingIsWrittenWhenTheThresholdsAreLowered) {
    // Lower than any level used here, so level 0 is refused too, and open() yields a record that
    // tests as false.
    set_log_thresholds(kLogAllKinds, -2147483647);
    std::string path = folder_.at("silent.log");
    {
        LogFileBuf buffer(false);
        LogStream stream(&buffer, path.c_str(), kModeTrunc);
        LogChannel channel(&stream, "quill.io.test", kLogError, 0);
        EXPECT_FALSE(channel.open());
        EXPECT_FALSE(channel.open("lua_error", 0));
        EXPECT_FALSE(io_log_error().open(0));
    }
    // The stream was given the path and kModeTrunc, yet no file appears: creating it waits until
    // there is text to write.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Log, ThrowsAreReportedBeforeTheyArrive) {
    std::string path = folder_.at("exceptions.log");
    // Moves the default log, where exceptions are reported, from the fixture's file to this test's
    // own.
    default_log_stream()->buffer()->set_file(path.c_str(), kModeOut | kModeTrunc);
    std::stringbuf empty;
    io::IStream in(&empty);
    // Makes a failed read throw; reading an integer from the empty buffer below then fails at
    // once.
    in.exceptions(io::fail);
    try {
        std::int32_t v;
        in.read_int(v);
        FAIL();
    } catch (const io::Failure&) {
        // Read inside the handler and without a flush: the report must already be on disk when the
        // exception arrives. It names the class, then the place of the throw, then the message,
        // the later lines indented under the prefix.
        std::string log = file_bytes(path);
        EXPECT_NE(log.find("[exception] error: class quill::io::Failure\n"), std::string::npos) << log;
        EXPECT_NE(log.find("                       ../src/quill/stream(75) : quill::io::Stream::throw_failure_ : \n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("    i/o error ('class std::__cxx11::basic_stringbuf"), std::string::npos) << log;
    }
}

TEST_F(Log, ErrorsAndWarningsReachTheDebugger) {
    std::string seen;
    // The sink writes into the local string, so the previous one has to be put back before this
    // test returns.
    auto previous = platform::os::set_debug_sink([&seen](const std::string& text) { seen += text; });
    {
        // True makes the buffer pass its text to the debugger as well; the other tests use false.
        // Information is still held back, so "fine" is missing from the expected text.
        LogFileBuf buffer(true);
        LogStream stream(&buffer, folder_.at("d.log").c_str(), kModeTrunc);
        LogChannel error(&stream, "d", kLogError, 0), info(&stream, "d", kLogInfo, 0);
        error.open() << "bad\n";
        info.open() << "fine\n";
    }
    platform::os::set_debug_sink(previous);
    EXPECT_EQ(seen, "[d] error: bad\n");
}

TEST_F(Log, APipeIsWrittenInPlaceAndALinkKeepsNamingTheLog) {
    namespace fs = std::filesystem;
    sunvale_test::OpenFifo fifo(folder_.at("pipe.log"));
    // Holds text before the log opens, so the test can tell whether the last run's log was kept.
    const std::string real = folder_.put("logs/real.log", "last run\n");
    fs::create_symlink(real, folder_.at("link.log"));
    for (const char* name : {"pipe.log", "link.log"}) {
        LogFileBuf buffer(false);
        LogStream stream(&buffer, folder_.at(name).c_str(), kModeTrunc);
        LogChannel channel(&stream, "t", kLogInfo, 0);
        channel.open() << "hello\n";
        // Pushes the text out now, so that a failed write would show in the count checked next.
        stream.flush();
        EXPECT_EQ(buffer.write_failures(), 0u) << name;
    }
    EXPECT_EQ(fifo.take(), "[t] hello\n");
    EXPECT_TRUE(fifo.in_place()) << "never renamed, no file in its place";
    EXPECT_FALSE(fs::exists(folder_.at("pipe.prev.log")));
    EXPECT_TRUE(fs::is_symlink(folder_.at("link.log")));
    EXPECT_EQ(file_bytes(real), "[t] hello\n");
    // The old log is set aside beside the link's target, in logs/, and the new one takes the
    // target's name; the link itself is left alone.
    EXPECT_EQ(file_bytes(folder_.at("logs/real.prev.log")), "last run\n");
}

TEST_F(Log, AFolderAsTheLogFileIsRefusedAndToldToTheDebugger) {
    std::filesystem::create_directory(folder_.at("folder.log"));
    std::string seen;
    auto previous = platform::os::set_debug_sink([&seen](const std::string& text) { seen += text; });
    {
        LogFileBuf buffer(false);
        LogStream stream(&buffer, folder_.at("folder.log").c_str(), kModeTrunc);
        LogChannel channel(&stream, "t", kLogInfo, 0);
        channel.open() << "lost\n";
        stream.flush();
        EXPECT_FALSE(buffer.file_open());
    }
    platform::os::set_debug_sink(previous);
    // Compared whole, so the refusal must be told exactly once, although a record and a flush both
    // went through the buffer, and the lost text must not follow it. It is told even though the
    // buffer was made with false.
    EXPECT_EQ(seen, "log file '" + folder_.at("folder.log") + "' not opened: Is a directory\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder_.at("folder.log")));
    // The refusal comes before any renaming: the folder is not set aside as if it were last run's
    // log.
    EXPECT_FALSE(std::filesystem::exists(folder_.at("folder.prev.log")));
}

// A full disk, stood in for by a file-size limit: every failed write is counted and dropped,
// none reported through the log that failed (it used to recurse until the stack ran out).
TEST_F(Log, AFullDiskDropsAndCountsTheText) {
    const std::string path = folder_.at("full.log");
    // The size limit, the ignored signal and the redirected default log would upset later tests,
    // so they are confined to a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past its limit; ignored, the write
        // returns an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // In bytes. A line here takes about 44, so six whole ones fit at most and the rest of the
        // 50 must fail.
        rlimit limit{300, 300};
        setrlimit(RLIMIT_FSIZE, &limit);
        LogFileBuf* buffer = default_log_stream()->buffer();
        buffer->set_file(path.c_str(), kModeOut | kModeTrunc);
        for (int i = 0; i < 50; ++i) {
            log_error().open() << "line " << i << " of a log that does not fit\n";
            // Flushing after each line makes the failures separate writes instead of one at the
            // end.
            default_log_stream()->flush();
        }
        // Leaves without running destructors or the rest of the test program a second time; 3
        // tells the parent that no failure was counted.
        _exit(buffer->write_failures() > 0 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // False if a signal ended the child, as a stack overflow would.
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no failure was counted";
    const std::string text = file_bytes(path);
    EXPECT_LE(text.size(), 300u);
    // What fitted is the start: line 0 first.
    ASSERT_NE(text.find("[] error: line 0 "), std::string::npos) << text;
    EXPECT_EQ(text.find("[] error: line "), text.find("[] error: line 0 ")) << text;
}

TEST_F(Log, ErrorBoxShowsTheLastNineLines) {
    std::string path = folder_.at("twelve.log");
    std::string lines;
    for (int i = 1; i <= 12; ++i) lines += "line " + std::to_string(i) + "\n";
    sunvale_test::write_bytes(path, lines);
    std::string text = report_error_text("Failed.", path.c_str(), "extra");
    std::string expected = "Failed.\n\nRecent log entries (\"" + path + "\"):\n";
    // Of twelve lines the last nine are 4 to 12. A blank line separates them from the extra text.
    for (int i = 4; i <= 12; ++i) expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(text, expected + "\nextra");
    // Without a display the box answers its default button.
    EXPECT_EQ(report_error("m", "c", kReportOk), kAnswerOk);
    EXPECT_EQ(report_error("m", "c", kReportAbortRetryIgnore), kAnswerRetry);
}

}  // namespace
