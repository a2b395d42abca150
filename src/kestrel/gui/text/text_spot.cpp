// Text spots: escapes, wrapping, alignment and the progressive reveal.
#include "kestrel/gui/text/text_spot.h"

#include <algorithm>

#include "framework/fonts/font_data.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// Every occurrence of `from` becomes `to`, left to right, in one pass.
void text_spot_replace(std::u16string& text, const std::u16string& from, const std::u16string& to) {
    // Most calls with no match end here, without building a second string.
    std::size_t pos = text.find(from);
    if (pos == std::u16string::npos) return;
    std::u16string out;
    out.reserve(text.size());
    std::size_t done = 0;
    while (pos != std::u16string::npos) {
        out.append(text, done, pos - done);
        out += to;
        done = pos + from.size();
        pos = text.find(from, done);
    }
    out.append(text, done, std::u16string::npos);
    text.swap(out);
}

}  // namespace

void TextSpot::set_text(const std::string& text) {
    std::u16string wide;
    wide.reserve(text.size());
    // The cast comes first because char may be signed, and a code above 127 would otherwise arrive
    // as a negative number.
    for (const char c : text) wide.push_back(Brio::UnicodeOf1251(static_cast<std::uint8_t>(c)));
    set_text(wide);
}

void TextSpot::set_text(const std::u16string& text) {
    // Compared as passed: a text with escapes never equals its stored form.
    if (text == text_) return;
    std::u16string replaced = text;
    // Replacement characters never form a new escape, so one pass of each is complete.
    text_spot_replace(replaced, u"\\n", u"\n");
    text_spot_replace(replaced, u"&quot;", u"\"");
    text_spot_replace(replaced, u"\\t", u"    ");
    text_.swap(replaced);
    // Empty lines_ make line_count(), line() and line_offset() lay the text out again on their
    // next call.
    lines_.clear();
    // The stored text, not the one passed: a tab expands, so the passed length would hide its end.
    visible_chars_ = static_cast<std::int32_t>(text_.size());
    // Called last, so the callback already sees the new text with all its characters visible;
    // setting an equal text does not reach it.
    if (on_text_changed_) on_text_changed_();
}

// Breaks the text greedily: each prefix of the open line is measured whole, and the first one too
// wide ends the line at the later of its last space and last folder separator. Without a font
// there are no lines and the size is (0, 0).
void TextSpot::layout() {
    lines_.clear();
    text_dimensions_ = Dimensions{0, 0};
    if (!font_) return;
    const int available = dimensions().width;
    const std::size_t n = text_.size();
    // The first line takes only the horizontal paragraph offset. A line after a line feed takes
    // both parts, and a line made by wrapping takes neither.
    Point offset(paragraph_offset_.x, 0);
    std::size_t start = 0;
    constexpr std::size_t kNone = std::u16string::npos;
    std::size_t last_space = kNone;
    // After the line's last folder separator (not its first character): a long path breaks there
    // too, whichever of the two comes later, so its folders' names read whole.
    std::size_t after_separator = kNone;
    auto push = [&](std::size_t from, std::size_t to) {
        lines_.push_back(Line{text_.substr(from, to - from), offset});
    };
    // The measured prefix, reusing its storage.
    std::u16string prefix;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text_[i];
        // Two line feeds in a row give an empty line, but one at the very end adds none: "a\\n"
        // with a real line feed is one line.
        if (c == u'\n') {
            push(start, i);
            start = i + 1;
            offset = paragraph_offset_;
            last_space = after_separator = kNone;
            continue;
        }
        // Noted before measuring, so a space that itself overflows can serve as the break.
        if (c == u' ') last_space = i;
        prefix.assign(text_, start, i + 1 - start);
        const int w = font_->StringWidth(prefix) + offset.x;
        if (w > available) {
            // In "a b/cdef" the space is at 1 and the position after the separator is 4, so the
            // break gives "a b/" and "cdef". The separator stays on its line, whereas a space used
            // as the break is dropped.
            if (after_separator != kNone && (last_space == kNone || after_separator > last_space)) {
                push(start, after_separator);
                start = after_separator;
                offset = Point(0, 0);
                last_space = after_separator = kNone;
            } else if (last_space != kNone) {
                push(start, last_space);
                start = last_space + 1;
                offset = Point(0, 0);
                last_space = after_separator = kNone;
            } else if (split_long_words_) {
                push(start, i);
                start = i;
                offset = Point(0, 0);
                after_separator = kNone;
            }
        } else if (i + 1 == n) {
            push(start, n);
            start = n;
            offset = Point(0, 0);
        }
        // Noted after measuring, so a separator that itself overflows is not used as a break until
        // the next character is measured.
        if ((c == u'/' || c == u'\\') && i > start) after_separator = i + 1;
    }
    // Catches the rest when the last character caused a break or the final line is too wide; the
    // loop stores a final line only when it fits.
    if (start < n) push(start, n);

    const int spacing = font_->GetLineSpacingOffset();
    const int height = font_->GetHeight();
    int width = 0;
    int total = 0;
    for (const Line& line : lines_) {
        width = std::max(width, line.offset.x + font_->StringWidth(line.text));
        total += height + spacing + line.offset.y;
    }
    // Spacing counts between lines only: three lines of height 20 with spacing 4 give 3 * 24 - 4 =
    // 68, plus the paragraph offsets.
    if (!lines_.empty()) total -= spacing;
    text_dimensions_ = Dimensions{width, total};
}

// A line alignment other than 0 wins over the block alignment. In a spot 200 wide whose widest
// line is 120, a line of 80 starts at 60 when lines are centred. When only the block is centred,
// all lines start at 40 and share their left edge.
int TextSpot::line_x(int string_width) const {
    const int w = dimensions().width;
    if (align_ == 1) return left() + (w - string_width) / 2;
    if (align_ != 0) return left() + w - string_width;
    if (rect_alignment_hor_ == 1) return left() + (w - text_dimensions_.width) / 2;
    if (rect_alignment_hor_ == 2) return left() + w - text_dimensions_.width;
    return left();
}

void TextSpot::fit() {
    ensure_layout();
    set_dimensions(text_dimensions_);
}

int TextSpot::line_count() {
    // No lines for a non-empty text means the layout is pending, or there is no font; in the
    // latter case the count stays 0.
    if (lines_.empty() && !text_.empty()) layout();
    return static_cast<int>(lines_.size());
}

std::u16string TextSpot::line(int index) {
    if (lines_.empty() && !text_.empty()) layout();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return std::u16string();
    return lines_[static_cast<std::size_t>(index)].text;
}

TextSpot::Point TextSpot::line_offset(int index) {
    if (lines_.empty() && !text_.empty()) layout();
    if (index < 0 || index >= static_cast<int>(lines_.size())) return Point(0, 0);
    return lines_[static_cast<std::size_t>(index)].offset;
}

TextSpot::Dimensions TextSpot::text_dimensions() {
    ensure_layout();
    return text_dimensions_;
}

void TextSpot::on_draw(Brio::Graphics& g) {
    ProfileScope profile("TextSpot::on_draw");
    if (text_.empty() || !font_) return;
    ensure_layout();
    const Dimensions size = dimensions();
    // y is a baseline, so the first line lies one ascent below the top.
    int y = top() + font_->GetAscent();
    if (rect_alignment_ver_ == 1) y += (size.height - text_dimensions_.height) / 2;
    if (rect_alignment_ver_ == 2) y += size.height - text_dimensions_.height;
    Brio::Color faded = color_;
    faded.mAlpha = static_cast<std::int32_t>(static_cast<float>(color_.mAlpha) * appearing_alpha_);
    const Brio::Rect clip(left() + static_cast<int>(g.mOffsetX), top() + static_cast<int>(g.mOffsetY), size.width + 1,
                          size.height + 1);
    std::int32_t shown = visible_chars_;
    std::int32_t fading = appearing_chars_;
    // A negative count draws nothing, not even the fading characters.
    if (shown < 0) return;
    const int line_step = font_->GetHeight() + font_->GetLineSpacingOffset();
    for (const Line& line : lines_) {
        if (shown == 0 && fading == 0) break;
        // Only characters kept in lines are counted, not line feeds or spaces dropped at a break:
        // "ab cd" wrapped into two lines shows "ab" and "c" for a count of 3.
        const std::int32_t length = static_cast<std::int32_t>(line.text.size());
        int x = line_x(font_->StringWidth(line.text)) + line.offset.x;
        y += line.offset.y;
        std::int32_t done = 0;
        if (shown > 0) {
            if (shown >= length) {
                if (length > 0) font_->DrawString(&g, x, y, line.text, color_, clip);
                shown -= length;
                done = length;
            } else {
                const std::u16string drawn = line.text.substr(0, static_cast<std::size_t>(shown));
                font_->DrawString(&g, x, y, drawn, color_, clip);
                const char16_t next = line.text[static_cast<std::size_t>(shown)];
                // Adds only the kerning between the two parts, so the fading one joins without a
                // jump: a drawn width of 50, a kerned width of 9 and a plain width of 10 give 49.
                x += font_->StringWidth(drawn) + font_->CharWidthKern(next, drawn.back()) - font_->CharWidth(next);
                done = shown;
                shown = 0;
            }
        }
        if (shown == 0 && fading > 0 && done < length) {
            const std::int32_t rest = length - done;
            const std::int32_t count = std::min(fading, rest);
            font_->DrawString(&g, x, y,
                              line.text.substr(static_cast<std::size_t>(done), static_cast<std::size_t>(count)), faded,
                              clip);
            // What this line could not use passes to the next: with 5 characters fading and 3 left
            // here, 2 fade on the following line.
            fading = fading < rest ? 0 : fading - rest;
        }
        y += line_step;
    }
}

}  // namespace quill::kestrel
