// The ".log.ini" reader: sections name filters, kind words and values set their thresholds.
#include <cctype>
#include <climits>
#include <istream>
#include <iterator>
#include <string>

#include "quill/file.h"
#include "quill/file_placement.h"
#include "quill/log/log_channel.h"

namespace quill {

namespace {

// Turns the log's configuration text into changes of the filter table. parse() walks the text
// once, token by token, and remembers the current section name and the previous token. A value
// then goes through read_value() and apply() to that section's filter, for the kind named just
// before it or else for all kinds. Changes take effect as they are read, so the order of the text
// matters. The parser takes no lock itself: both entry points below hold log_lock() while it runs.
class ConfigParser {
public:
    explicit ConfigParser(std::string text) : text_(std::move(text)) {}

    // Answers false when a token had to be ignored.
    bool parse() {
        for (;;) {
            skip_blanks();
            if (at_end()) break;
            char c = text_[pos_++];
            switch (c) {
            case '[':
                section_ = read_section();
                previous_ = Token::Section;
                open_section();
                break;
            case 'e':
                // The rest of the word belongs to the same token. Left in place, the letters after
                // the "e" of "error" would reach the default case, and the next value would count
                // for all kinds.
                skip_letters();
                previous_ = Token::Error;
                break;
            case 'w':
                skip_letters();
                previous_ = Token::Warning;
                break;
            case 'i':
                skip_letters();
                previous_ = Token::Info;
                break;
            case '=': apply(read_value(0)); break;
            case '+':
            case '-': {
                skip_spaces();
                if (peek() == '=') {
                    // "+=" and "-=" have no meaning; the token is skipped.
                    ++pos_;
                    // With the "=" consumed, no value is read: in "w+=3" the "3" falls to the
                    // default case and no threshold changes.
                    ignored_ = true;
                    previous_ = Token::Other;
                    break;
                }
                apply(read_value(c));
                break;
            }
            case '*': apply("+*"); break;
            // A ";" or "//" comment leaves previous_ alone, so a kind word before it still holds
            // for a value on the next line.
            case ';': skip_line(); break;
            case '/':
                if (peek() == '/') skip_line();
                else previous_ = Token::Other;
                break;
            case '#':
                skip_letters();
                skip_line();
                previous_ = Token::Other;
                break;
            default: previous_ = Token::Other; break;
            }
        }
        return !ignored_;
    }

private:
    enum class Token { None, Section, Error, Warning, Info, Value, Other };

    bool at_end() const { return pos_ >= text_.size(); }
    // The 0 at the end equals none of the characters the callers look for, so they need no end
    // check of their own.
    char peek() const { return at_end() ? 0 : text_[pos_]; }
    void skip_blanks() {
        while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    void skip_spaces() {
        while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    void skip_letters() {
        while (!at_end() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    void skip_line() {
        while (!at_end() && text_[pos_] != '\n') ++pos_;
    }

    char escape(char c) {
        switch (c) {
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'v': return '\v';
        default: return c;
        }
    }

    std::string read_section() {
        skip_spaces();
        std::string name;
        char quote = peek();
        if (quote == '"' || quote == '\'') {
            ++pos_;
            while (!at_end() && text_[pos_] != quote) {
                char c = text_[pos_++];
                if (c == '\\' && !at_end()) c = escape(text_[pos_++]);
                name += c;
            }
            if (!at_end()) ++pos_;  // the closing quote
            skip_spaces();
            if (!at_end()) ++pos_;  // the "]"
            return name;
        }
        bool first = true;
        while (!at_end()) {
            char c = text_[pos_++];
            // The first character is taken as it stands, so "[]]" names "]". Further on, a "]"
            // inside the name needs a backslash: "[a\]b]" reads as "a]b".
            if (!first && c == ']') break;
            if (!first && c == '\\' && !at_end()) c = escape(text_[pos_++]);
            first = false;
            name += c;
        }
        return name;
    }

    std::string read_value(char sign) {
        std::string value;
        if (!sign) {
            skip_spaces();
            // A sign after the "=" belongs to the value, so "= -3" gives "-3", the same as a plain
            // "-3".
            if (peek() == '+' || peek() == '-') sign = text_[pos_++];
        }
        if (sign) value += sign;
        skip_spaces();
        if (peek() == '*') {
            ++pos_;
            return sign == '-' ? "-*" : "+*";
        }
        bool digits = false;
        while (!at_end() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value += text_[pos_++];
            digits = true;
        }
        if (!digits) value += '*';
        return value;
    }

    static long long value_of(const std::string& text) {
        if (text.size() == 2 && text[1] == '*') return text[0] == '-' ? -2147483647LL : INT_MAX;
        long long v = 0;
        bool negative = false;
        std::size_t i = 0;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            v = v * 10 + (text[i] - '0');
            // Clamping after each digit keeps v * 10 well inside 64 bits however long the number
            // is, and lets the result fit the int in apply(). A negative number clamped here
            // becomes the same value as "-*".
            if (v > INT_MAX) v = INT_MAX;
        }
        return negative ? -v : v;
    }

    void open_section() {
        // Looking the name up creates its filter as a copy of "*", even when the section sets no
        // value.
        if (section_ != "!" && section_ != "*") log_filter(section_);
    }

    void apply(const std::string& text) {
        int kinds = kLogAllKinds;
        if (previous_ == Token::Error) kinds = kLogError;
        else if (previous_ == Token::Warning) kinds = kLogWarning;
        else if (previous_ == Token::Info) kinds = kLogInfo;
        // One value uses up the kind word: in "e-3 -5" the first value lowers errors to at most 2,
        // the second lowers all kinds to at most 4.
        previous_ = Token::Value;
        LogFilter& filter = log_filter(section_);
        int v = static_cast<int>(value_of(text));
        // raise() takes the maximum, so "=3" and "+3" both lift a threshold of 0 to 3 and leave
        // one of 5 alone. The test for "-*" must stand before the general negative case: it lowers
        // to 0, which gives a threshold of at most -1, while -v would be INT_MAX and shut out
        // almost nothing.
        if (v > 0) filter.raise(kinds, v);
        else if (v == -2147483647) filter.lower(kinds, 0);
        else if (v < 0) filter.lower(kinds, -v);
        else {
            // Zero sets the threshold exactly: lower() brings it to at most -1, then raise() lifts
            // it to 0. In the reverse order it would end at -1.
            filter.lower(kinds, 0);
            filter.raise(kinds, 0);
        }
        // This overwrites what earlier sections set: after "[net] w-2 [*] w-5" the warning
        // threshold of "net" is 4, not 1. Sections with their own values therefore belong after
        // "[*]".
        if (section_ == "*") copy_default_to_named_filters();
    }

    std::string text_;
    std::size_t pos_ = 0;
    std::string section_;
    Token previous_ = Token::None;
    bool ignored_ = false;
};

}  // namespace

bool parse_log_config(std::istream& in) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::lock_guard<std::recursive_mutex> guard(log_lock());
    return ConfigParser(std::move(text)).parse();
}

bool read_log_config_file(const char* path) {
    bool found = false, clean = true;
    {
        std::lock_guard<std::recursive_mutex> guard(log_lock());
        // Opening a file can itself log, and the filters are not set up yet, so the global filter
        // blocks messages until the configuration is read.
        ++global_log_filter().suspend_count;
        File file;
        if (open_in_place(file, path, kModeIn)) {
            found = true;
            std::string text;
            char chunk[4096];
            for (;;) {
                std::size_t n = file.read(chunk, sizeof chunk);
                if (n == 0) break;
                text.append(chunk, n);
            }
            clean = ConfigParser(std::move(text)).parse();
        }
        // Must come before the warning below, which the suspended global filter would hold back.
        --global_log_filter().suspend_count;
    }
    if (!clean) io_log_warning().open() << "'+=' and '-=' are not supported in '" << path << "'; ignored.\n";
    // Tells whether the file was opened, not whether all of it was understood.
    return found;
}

void read_log_config() { read_log_config_file(log_config_file_name().c_str()); }

}  // namespace quill
