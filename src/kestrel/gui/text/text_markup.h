// Wide text with inline mark-up (colour, font and image tags), wrapped, stacked and aligned.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "quill/math/point2.h"

namespace Brio {
class Font;
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {

// Tags: "#color=(AARRGGBB)", "#font=(name)", "#image=(name)"; "'" opens and closes as well, and an
// empty argument or "default" restores the default colour or font. A tag that cannot be read is
// literal text. The layout is cached until a setter other than set_position.
class TextMarkup {
public:
    // Resolve the names of font and image tags; none when a name is unknown. The loader's store
    // keeps what it returns alive while the text is drawn.
    class FontLoader {
    public:
        virtual ~FontLoader() = default;
        virtual Brio::Font* load_font(const std::string& name) = 0;
    };
    class ImageLoader {
    public:
        virtual ~ImageLoader() = default;
        virtual Brio::Image* load_image(const std::string& name) = 0;
    };
    using FontLoaderPtr = std::shared_ptr<FontLoader>;
    using ImageLoaderPtr = std::shared_ptr<ImageLoader>;
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    struct Block {
        // Relative to the position; y is the baseline of text, the top edge of an image.
        int x = 0;
        int y = 0;
        Brio::Color color{255, 255, 255, 255};
        Brio::Font* font = nullptr;
        // A word, " ", a line feed, or empty for an image.
        std::u16string text;
        Brio::Image* image = nullptr;
        int line_width = 0;
        int line_height = 0;
    };

    TextMarkup();
    virtual ~TextMarkup();
    TextMarkup(const TextMarkup&) = delete;
    TextMarkup& operator=(const TextMarkup&) = delete;

    // "\n" (backslash, n) becomes a line feed.
    void set_text(const std::u16string& text);
    const std::u16string& text() const { return text_; }
    void set_font(Brio::Font* font);
    Brio::Font* font() const { return default_font_; }
    void set_color(const Brio::Color& color);
    const Brio::Color& color() const { return default_color_; }
    // Negative: no wrapping (the width compares unsigned).
    void set_max_width(int width);
    int max_width() const { return max_width_; }
    // 0 left, 1 centre, 2 right, against the widest line.
    void set_h_align(int align);
    int h_align() const { return h_align_; }
    // Pixels below every line but the last.
    void set_line_offset(int offset);
    int line_offset() const { return line_offset_; }
    void set_font_loader(const FontLoaderPtr& loader);
    const FontLoaderPtr& font_loader() const { return font_loader_; }
    void set_image_loader(const ImageLoaderPtr& loader);
    const ImageLoaderPtr& image_loader() const { return image_loader_; }
    // The top-left corner of the first line; keeps the layout.
    void set_position(const Point& position) { position_ = position; }
    const Point& position() const { return position_; }

    // Lay out first when needed.
    const Dimensions& dimensions();
    void draw(Brio::Graphics& g);
    // The laid-out blocks (line breaks and spaces with a font are gone).
    const std::list<Block>& blocks();

private:
    using BlockIt = std::list<Block>::iterator;

    void clear_blocks() { blocks_.clear(); }
    void prepare_blocks();
    void scan();
    void layout();
    int finish_line(std::vector<BlockIt>& line, int y);

    Brio::Font* default_font_ = nullptr;
    Brio::Color default_color_{255, 255, 255, 255};
    Point position_;
    Dimensions dimensions_{0, 0};
    int max_width_ = -1;
    int h_align_ = 0;
    int line_offset_ = 0;
    std::u16string text_;
    FontLoaderPtr font_loader_;
    ImageLoaderPtr image_loader_;
    std::list<Block> blocks_;
};

}  // namespace quill::kestrel
