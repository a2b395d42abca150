// Mark-up text: reading the tags into blocks, wrapping and aligning them, drawing them.
#include "kestrel/gui/text/text_markup.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/text/placeholders.h"
#include "quill/profile/profiler.h"
#include "quill/wide_to_narrow.h"

namespace quill::kestrel {

namespace {

// The width the layout gives a block.
int markup_block_width(const TextMarkup::Block& block) {
    if (block.font) return block.font->StringWidth(block.text);
    if (block.image) return block.image->GetWidth();
    return 0;
}

// Read as unsigned, -1 becomes 4294967295, so every non-negative width fits. With 0 nothing but a
// zero width fits.
bool markup_fits(int width, int max_width) {
    return static_cast<std::uint32_t>(width) <= static_cast<std::uint32_t>(max_width);
}

// AARRGGBB read as a hexadecimal number; 0 when nothing reads or it does not fit 32 bits.
Brio::Color markup_color(const std::u16string& argument) {
    // "80FF0000" gives alpha 128, red 255, green 0 and blue 0. A six-digit "FF0000" leaves the
    // alpha at 0.
    std::istringstream in(wide_to_narrow(argument));
    std::uint32_t value = 0;
    // A failed read can leave the largest value behind when the number overflows, so the result is
    // reset explicitly.
    if (!(in >> std::hex >> value)) value = 0;
    return Brio::Color(static_cast<std::int32_t>((value >> 16) & 255), static_cast<std::int32_t>((value >> 8) & 255),
                       static_cast<std::int32_t>(value & 255), static_cast<std::int32_t>((value >> 24) & 255));
}

}  // namespace

TextMarkup::TextMarkup() = default;
TextMarkup::~TextMarkup() = default;

void TextMarkup::set_text(const std::u16string& text) {
    text_ = text;
    // The replaced form is what gets stored, so text() returns line feeds and not the
    // two-character escapes.
    replace_placeholders(text_, PlaceholderMap{{u"\\n", u"\n"}});
    // Blocks hold copies of colour and font as well as their places, so this setter and the ones
    // below drop them all; the next reader builds them anew.
    clear_blocks();
}

void TextMarkup::set_font(Brio::Font* font) {
    default_font_ = font;
    clear_blocks();
}

void TextMarkup::set_color(const Brio::Color& color) {
    default_color_ = color;
    clear_blocks();
}

void TextMarkup::set_max_width(int width) {
    max_width_ = width;
    clear_blocks();
}

void TextMarkup::set_h_align(int align) {
    h_align_ = align;
    clear_blocks();
}

void TextMarkup::set_line_offset(int offset) {
    line_offset_ = offset;
    clear_blocks();
}

void TextMarkup::set_font_loader(const FontLoaderPtr& loader) {
    font_loader_ = loader;
    clear_blocks();
}

void TextMarkup::set_image_loader(const ImageLoaderPtr& loader) {
    image_loader_ = loader;
    clear_blocks();
}

const TextMarkup::Dimensions& TextMarkup::dimensions() {
    prepare_blocks();
    return dimensions_;
}

const std::list<TextMarkup::Block>& TextMarkup::blocks() {
    prepare_blocks();
    return blocks_;
}

void TextMarkup::prepare_blocks() {
    // An empty list stands for "not laid out". scan() only appends, so it relies on that
    // emptiness. A text that yields no blocks is scanned again on each call, with the same result.
    if (!blocks_.empty()) return;
    ProfileScope profile("TextMarkup::Impl::prepare_blocks()");
    scan();
    layout();
}

void TextMarkup::scan() {
    Brio::Color color = default_color_;
    Brio::Font* font = default_font_;
    const std::u16string& text = text_;
    const std::size_t n = text.size();
    // Each block copies the style in force at that moment; a later tag changes only the blocks
    // added after it.
    auto add = [&](std::size_t from, std::size_t to) {
        Block block;
        block.color = color;
        block.font = font;
        block.text.assign(text, from, to - from);
        blocks_.push_back(std::move(block));
    };
    static const std::u16string kKeywords[3] = {u"color", u"font", u"image"};
    std::size_t word = 0;
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = text[i];
        // Spaces and line feeds become blocks of their own, the places where layout() may break:
        // "ab cd" gives "ab", " " and "cd".
        if (c == u'\n' || c == u' ') {
            if (i > word) add(word, i);
            add(i, i + 1);
            word = ++i;
            continue;
        }
        if (c != u'#') {
            ++i;
            continue;
        }
        int keyword = -1;
        std::size_t close = std::u16string::npos;
        std::u16string argument;
        for (int k = 0; k < 3 && keyword < 0; ++k) {
            const std::u16string& name = kKeywords[k];
            // i is below n, so i + 1 is at most n and compare() cannot throw; a tail shorter than
            // the keyword just compares unequal.
            if (text.compare(i + 1, name.size(), name) != 0) continue;
            // For "#color=(" at i = 0 the keyword fills 1 to 5, the skipped character is 6 and the
            // opening one is 7.
            const std::size_t open = i + 1 + name.size() + 1;  // one character skipped unread
            if (open >= n || (text[open] != u'\'' && text[open] != u'(')) continue;
            // Either closing character ends the argument, whichever one opened it, so an argument
            // cannot contain "'" or ")".
            close = text.find_first_of(u"')", open + 1);
            if (close == std::u16string::npos) continue;
            // Spaces inside the argument are dropped: "My Font" is looked up as "MyFont".
            for (std::size_t a = open + 1; a < close; ++a)
                if (text[a] != u' ') argument.push_back(text[a]);
            keyword = k;
        }
        // The "#" stays in the current word as ordinary text, and scanning goes on with the next
        // character.
        if (keyword < 0) {
            ++i;
            continue;
        }
        // The word so far is stored before the style changes, so it keeps the old one.
        // "ab#color=(FFFF0000)cd" gives two blocks with no space between them, which layout()
        // treats as one word.
        if (i > word) add(word, i);
        if (keyword == 0) {
            color = argument.empty() || argument == u"default" ? default_color_ : markup_color(argument);
        } else if (keyword == 1) {
            // Without a font loader a named font becomes null, and the text after the tag is then
            // neither measured nor drawn until another font tag.
            if (argument.empty() || argument == u"default") font = default_font_;
            else font = font_loader_ ? font_loader_->load_font(wide_to_narrow(argument)) : nullptr;
        } else if (image_loader_) {
            // An image that cannot be loaded leaves no block, but its tag is still consumed and
            // does not show as text.
            if (Brio::Image* image = image_loader_->load_image(wide_to_narrow(argument))) {
                Block block;
                block.image = image;
                blocks_.push_back(std::move(block));
            }
        }
        word = i = close + 1;
    }
    if (word < n) add(word, n);
}

// Gives the blocks of one line their final y, so that all bottoms meet the line's bottom, and
// returns the line's height. With an image 30 high and a font of height 20 and ascent 16, on a
// line at y = 0, the image gets y 0 and the text baseline 30 - 20 + 16 = 26.
int TextMarkup::finish_line(std::vector<BlockIt>& line, int y) {
    if (line.empty()) return 0;
    const Block& first = *line.front();
    const Block& last = *line.back();
    const int width = last.x + markup_block_width(last) - first.x;
    int height = 0;
    for (const BlockIt& it : line) {
        if (it->font) height = std::max(height, it->font->GetHeight());
        else if (it->image) height = std::max(height, it->image->GetHeight());
    }
    for (const BlockIt& it : line) {
        if (it->font) it->y = y + height - it->font->GetHeight() + it->font->GetAscent();
        else if (it->image) it->y = y + height - it->image->GetHeight();
        it->line_width = width;
        it->line_height = height;
    }
    dimensions_.width = std::max(dimensions_.width, width);
    return height;
}

// Places the blocks from left to right. x sums the separate widths and decides wrapping, while pen
// is where the next block goes. line holds the blocks of the open line; run holds those since the
// last space, the pieces of one word that must wrap together. Both keep list iterators, which stay
// valid when other blocks are erased or inserted.
void TextMarkup::layout() {
    dimensions_ = Dimensions{0, 0};
    int x = 0;
    int pen = 0;
    int y = 0;
    std::vector<BlockIt> line;
    std::vector<BlockIt> run;
    int run_width = 0;
    auto next_line = [&]() {
        y += finish_line(line, y) + line_offset_;
        line.clear();
    };
    auto clear_run = [&]() {
        run.clear();
        run_width = 0;
    };
    BlockIt it = blocks_.begin();
    while (it != blocks_.end()) {
        Block& block = *it;
        if (block.text.size() == 1 && block.text[0] == u'\n') {
            // A line feed on an empty line has no blocks to measure, so the line feed's own font
            // gives the height of the blank line.
            const int height = line.empty() ? (block.font ? block.font->GetHeight() : 0) : finish_line(line, y);
            y += height + line_offset_;
            line.clear();
            it = blocks_.erase(it);
            x = pen = 0;
            clear_run();
            continue;
        }
        if (block.font) {
            const bool space = block.text.size() == 1 && block.text[0] == u' ';
            const int w = block.font->StringWidth(block.text);
            if (markup_fits(x + w, max_width_)) {
                x += w;
                block.x = pen;
                block.y = 0;
                // Measured behind a space and with the space's width taken off again, so the
                // advance includes any kerning between the two.
                pen += block.font->StringWidth(u" " + block.text) - block.font->StringWidth(u" ");
                // The space has moved x and pen already, so its block can go; it also ends the
                // word, and later pieces start a new run.
                if (space) {
                    it = blocks_.erase(it);
                    clear_run();
                } else {
                    line.push_back(it);
                    run.push_back(it);
                    run_width += w;
                    ++it;
                }
                continue;
            }
            // A space that does not fit ends the line and is not carried over, so the next line
            // starts with the word.
            if (space) {
                next_line();
                it = blocks_.erase(it);
                x = pen = 0;
                clear_run();
                continue;
            }
            // A word piece that does not fit: its word moves to a new line.
            line.resize(line.size() - std::min(line.size(), run.size()));
            next_line();
            if (!run.empty()) {
                // The pieces moved down keep their distances but start at 0: pieces at 40 and 65
                // move to 0 and 25.
                const int shift = run.front()->x;
                for (const BlockIt& piece : run) {
                    piece->x -= shift;
                    line.push_back(piece);
                }
            }
            x = pen = run_width;
            clear_run();
            // The iterator has not moved, so the next pass places this same block behind the
            // pieces brought along.
            if (markup_fits(x + w, max_width_)) continue;
            if (block.text.empty()) {
                it = blocks_.erase(it);
                continue;
            }
            // Split by characters: at least one character when the piece starts its line.
            std::size_t k = 0;
            // With a limit of 100, x = 0 and characters 30 wide, the sums are 30, 60, 90 and 120,
            // so the split comes at k = 3.
            int sum = 0;
            bool found = false;
            for (; k < block.text.size(); ++k) {
                sum += block.font->StringWidth(block.text.substr(k, 1));
                if (!markup_fits(x + sum, max_width_)) {
                    found = true;
                    break;
                }
            }
            // A font measuring a string wider than its characters finds no index: split before
            // the last character, so the layout still ends.
            if (!found) k = block.text.size() > 1 ? block.text.size() - 1 : 1;
            // At the start of a line at least one character must go, or the loop would repeat
            // forever. Behind moved pieces k may stay 0: the whole text then goes on to the next
            // line, where x is 0.
            if (k == 0 && x == 0) k = 1;
            Block head = block;
            head.text.resize(k);
            head.x = pen;
            head.y = 0;
            // The head goes in before the current block, which keeps the remainder and is handled
            // again in the next pass.
            const BlockIt inserted = blocks_.insert(it, std::move(head));
            line.push_back(inserted);
            block.text.erase(0, k);
            next_line();
            x = pen = 0;
            // A piece cut whole leaves nothing to place, not an empty line.
            if (block.text.empty()) it = blocks_.erase(it);
            continue;
        }
        if (block.image) {
            const int iw = block.image->GetWidth();
            // An image at the start of a line stays there even when it is wider than the limit,
            // since a new line would not help. One that wraps moves alone, without the word pieces
            // before it.
            if (x > 0 && !markup_fits(x + iw, max_width_)) {
                next_line();
                block.x = 0;
                x = pen = iw;
                clear_run();
            } else {
                x += iw;
                block.x = pen;
                block.y = 0;
                pen += iw;
            }
            line.push_back(it);
            run.push_back(it);
            run_width += iw;
            ++it;
            continue;
        }
        // A block with neither font nor image has no width, so x and pen stay where they are.
        line.push_back(it);
        run.push_back(it);
        ++it;
    }
    dimensions_.height = y + finish_line(line, y);
    if (h_align_ == 1 || h_align_ == 2) {
        for (Block& block : blocks_) {
            const int spare = dimensions_.width - block.line_width;
            block.x += h_align_ == 1 ? spare / 2 : spare;
        }
    }
}

void TextMarkup::draw(Brio::Graphics& g) {
    prepare_blocks();
    const Brio::Rect no_clip(0, 0, 0, 0);
    for (const Block& block : blocks_) {
        const int x = position_.x + block.x;
        const int y = position_.y + block.y;
        if (block.image) {
            // Images are drawn with colourizing off, and the caller's setting is put back
            // afterwards.
            const bool colorize = g.GetColorizeImages();
            g.SetColorizeImages(false);
            g.DrawImage(block.image, x, y);
            g.SetColorizeImages(colorize);
        } else if (block.font && !block.text.empty()) {
            block.font->DrawString(&g, x, y, block.text, block.color, no_clip);
        }
    }
}

}  // namespace quill::kestrel
