// The drawing context's text: colour codes, justification, word wrap and wrapped height.
#include <algorithm>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"

namespace Brio {

namespace {

// A character that is no hex digit counts as 0, so a malformed colour code still yields a colour.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return 0;
}

}  // namespace

void Graphics::DrawString(const std::u16string& text, int32_t x, int32_t y) {
    if (mFont) mFont->DrawString(this, x, y, text, mColor, mClipRect);
}

// Draws or only measures a stretch of text and returns its width. A colour code is eight
// characters: a caret, six that name the colour, and one more. When drawing, mColor keeps the last
// code's colour on return, so a caller that needs the old one must restore it, as
// DrawWrappedString does.
int32_t Graphics::DrawColoredString(const std::u16string& text, int32_t x, int32_t y, int32_t width,
                                    int32_t justification, bool draw, int32_t first, int32_t count, int32_t oldColor) {
    if (!mFont) return 0;
    // Fixed before any code changes mColor, so "oldclr" can return to the colour at entry.
    if (oldColor == -1) oldColor = int32_t(mColor.PackedARGB());
    if (justification == 0 || justification == 1) {
        // The measuring call passes -1 as justification, which ends the recursion after one level.
        // With width 100 and 40 measured, centring moves x by 30 and right alignment by 60.
        const int32_t measured = DrawColoredString(text, x, y, width, -1, false, first, count, oldColor);
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }
    const int32_t length = int32_t(text.size());
    first = std::clamp(first, 0, length);
    // A negative count means up to the end; the sum is made in 64 bits so that a huge count cannot
    // wrap.
    const int32_t end = (count < 0 || int64_t(first) + count > length) ? length : first + count;

    std::u16string run;
    int32_t total = 0;
    int32_t i = first;
    while (i < end) {
        const char16_t c = text[i];
        if (c != u'^' || !mColorCodes) {
            run.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < end && text[i + 1] == u'^') {
            run.push_back(u'^');
            i += 2;
            continue;
        }
        // A code cut short by the end stops the loop: the run so far is still drawn and counted,
        // the rest is not.
        if (end - i < 8) break;
        if (draw) {
            // The pending run has to be drawn before the colour changes, or it would take the new
            // colour.
            if (!run.empty()) mFont->DrawString(this, x + total, y, run, mColor, mClipRect);
            const std::u16string code = text.substr(size_t(i) + 1, 6);
            int32_t rgb = 0;
            if (code == u"oldclr") {
                rgb = oldColor & 0xFFFFFF;
            } else if (code[0] != u'o') {
                // Six hex digits build up red, green and blue: "FF8000" gives 255, 128, 0. The
                // colour's alpha stays as it was.
                for (const char16_t digit : code) rgb = rgb << 4 | HexDigit(digit);
            }
            mColor.mRed = rgb >> 16 & 0xFF;
            mColor.mGreen = rgb >> 8 & 0xFF;
            mColor.mBlue = rgb & 0xFF;
        }
        total += mFont->StringWidth(run);
        run.clear();
        i += 8;
    }
    if (draw && !run.empty()) mFont->DrawString(this, x + total, y, run, mColor, mClipRect);
    return total + mFont->StringWidth(run);
}

// Lays text out in lines no wider than the rectangle where it can and returns the height used.
// Breaks are found by running widths; each line is then drawn by DrawColoredString.
int32_t Graphics::DrawWrappedString(const Rect& rect, const std::u16string& text, int32_t lineSpacing,
                                    int32_t justification, int32_t* maxWidth, int32_t limit, int32_t* lastLineWidth) {
    if (!mFont) return 0;
    const Color saved = mColor;
    uint32_t packed = mColor.PackedARGB();
    // Opaque white must not read as -1, the marker for "the current colour".
    if ((packed >> 24) == 255) packed &= 0x00FFFFFF;
    const int32_t oldColor = int32_t(packed);
    const int32_t length = int32_t(text.size());
    if (limit < 0) limit = length;
    if (lineSpacing == -1) lineSpacing = mFont->GetLineSpacing();
    // The baseline of the current line, measured from the rectangle's top.
    int32_t e = mFont->GetAscent() - mFont->GetAscentPadding();
    // The first line can continue where an earlier text ended; later lines start at the left edge.
    int32_t x0 = lastLineWidth ? *lastLineWidth : 0;
    int32_t widest = 0;

    int32_t lineStart = 0;
    int32_t lastSpace = -1;
    char16_t prev = 0;
    int32_t w = x0;
    int32_t lineWidthBeforeNewline = 0;
    bool newlineBreak = false;
    int32_t i = 0;
    bool stopped = false;
    // Draws lineStart .. stop - 1 (cut at the limit) as one line; false when nothing remained.
    const auto drawLine = [&](int32_t stop, int32_t& written) {
        // The limit cuts what is drawn, while line breaks are still found from the whole text, so
        // text revealed bit by bit does not jump between lines.
        const int32_t cut = std::min(stop, limit);
        if (cut - lineStart <= 0) return false;
        written = DrawColoredString(text, rect.mX + x0, rect.mY + e, rect.mWidth, justification, true, lineStart,
                                    cut - lineStart, oldColor);
        return true;
    };

    while (i < length) {
        const char16_t c = text[i];
        if (c == u'\n') {
            lastSpace = i;
            lineWidthBeforeNewline = w;
            newlineBreak = true;
            // A width just past the rectangle's sends a newline through the same break code as a
            // line that is too long.
            w = rect.mWidth + 1;
            ++i;
        } else {
            if (c == u' ') lastSpace = i;
            if (c == u'^' && mColorCodes) {
                if (i + 1 < length && text[i + 1] != u'^') {
                    // A colour code takes no room on the line, so its eight characters are skipped
                    // unmeasured.
                    i += 8;
                    continue;
                }
                if (i + 1 < length) ++i;  // two carets: the second one is measured
            }
            w += mFont->CharWidthKern(text[i], prev);
            prev = text[i];
        }
        if (w <= rect.mWidth) {
            ++i;
            continue;
        }

        int32_t lineWidth = 0;
        if (lastSpace < 0) {
            // With no space to break at, the line ends before the character that overflowed. At
            // least one character is taken even if it is wider than the rectangle; otherwise the
            // loop would never advance.
            const int32_t stop = std::max(i, lineStart + 1);
            int32_t written = 0;
            if (!drawLine(stop, written)) {
                stopped = true;
                break;
            }
            if (written < 0) {
                stopped = true;
                break;
            }
            lineWidth = written;
            if (lastLineWidth) *lastLineWidth = written;
            lineStart = stop;
            i = stop;
        } else {
            const int32_t y = int32_t(double(mOffsetY) + rect.mY + e);
            // Lines well outside the clip are not drawn, but the layout goes on so that the height
            // stays right.
            if (y >= mClipRect.mY && y < mClipRect.mY + mClipRect.mHeight + lineSpacing) {
                int32_t written = 0;
                drawLine(lastSpace, written);
            }
            // A newline ends its line where the text ends; a space break counts what overflowed.
            lineWidth = newlineBreak ? lineWidthBeforeNewline : w;
            lineStart = lastSpace + 1;
            // Spaces at a wrapped break are swallowed; after a newline they stay as indentation.
            if (!newlineBreak) {
                while (lineStart < length && text[lineStart] == u' ') ++lineStart;
            }
            i = lineStart;
        }
        widest = std::max(widest, lineWidth);
        e += lineSpacing;
        lastSpace = -1;
        newlineBreak = false;
        x0 = 0;
        w = 0;
        prev = 0;
    }

    if (!stopped) {
        int32_t written = 0;
        if (drawLine(length, written)) {
            widest = std::max(widest, written);
            if (lastLineWidth) *lastLineWidth = written;
            // The last line advances the baseline too, and so does the empty line after a final
            // newline below.
            e += lineSpacing;
        } else if (length > 0 && text[length - 1] == u'\n') {
            if (lastLineWidth) *lastLineWidth = 0;
            e += lineSpacing;
        }
    }
    mColor = saved;
    if (maxWidth) *maxWidth = widest;
    // The baseline has moved one spacing past the last line, which is taken back here. With ascent
    // 12, padding 2, descent 3 and spacing 16, two lines give 10 + 32 + 3 - 16 = 29.
    return e + mFont->GetDescent() - lineSpacing;
}

// Runs the real layout, so measured and drawn line breaks follow the same rules. It does so in a
// scratch context that takes over only the font, which leaves this one's state untouched.
int32_t Graphics::MeasureWrappedHeight(int32_t width, const std::u16string& text, int32_t lineSpacing,
                                       int32_t* maxWidth) {
    Graphics measure;
    measure.SetFont(mFont);
    return measure.DrawWrappedString(Rect(0, 0, width, 0), text, lineSpacing, -1, maxWidth, -1, nullptr);
}

}  // namespace Brio
