// The dialog button's frame-image look.
#include "framework/widgets/dialog_button.h"

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"

namespace Brio {

namespace {

const int32_t kDialogButtonDefaultColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                                  {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

}  // namespace

DialogButton::DialogButton(Image* boxImage, int32_t buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener), buttonBoxImage(boxImage) {
    handCursorOnHover = true;
    // Drops whatever colours the ButtonWidget constructor left, so the six rows land at indices 0
    // to 5, where GetColor looks them up.
    colors.clear();
    for (const auto& c : kDialogButtonDefaultColors) colors.push_back(Color(c[0], c[1], c[2]));
}

void DialogButton::Draw(Graphics* g) {
    if (noDraw) return;
    if (!buttonBoxImage) {
        ButtonWidget::Draw(g);
        return;
    }
    EnsureFont(12, 1);
    const bool pressed = IsButtonDown();
    const Rect face(0, 0, width, height);
    if (normalRect.mWidth != 0) {
        // A sheet of state cells, each a nine-part frame.
        if (disabled && disabledRect.mWidth > 0 && disabledRect.mHeight > 0) {
            g->DrawImageGrid(buttonBoxImage, face, disabledRect);
        } else if (pressed) {
            g->DrawImageGrid(buttonBoxImage, face, downRect);
        } else if (overAlpha > 0) {
            // During a fade the over cell is blended on top of the normal one: at overAlpha 0.5
            // its alpha is int32_t(127.5), 127. At 1 the normal cell is skipped.
            if (overAlpha < 1) g->DrawImageGrid(buttonBoxImage, face, normalRect);
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, int32_t(overAlpha * 255)));
            g->DrawImageGrid(buttonBoxImage, face, overRect);
            g->SetColorizeImages(false);
        } else if (isOver) {
            g->DrawImageGrid(buttonBoxImage, face, overRect);
        } else {
            g->DrawImageGrid(buttonBoxImage, face, normalRect);
        }
        // Shifts only the label, since the cell is already drawn and the sheet has its own pressed
        // cell; a single image below is shifted together with its label.
        if (pressed) g->Translate(translateX, translateY);
    } else {
        if (pressed) g->Translate(translateX, translateY);
        g->DrawImageGrid(buttonBoxImage, face);
    }
    if (font) {
        g->SetFont(font);
        g->SetColor(GetColor(isOver ? HoverLabelColor : LabelColor));
        const int32_t ascent = font->GetAscent();
        const int32_t labelX = (width - font->StringWidth(label)) / 2 + textOffsetX;
        // Baseline of a vertically centred label: height 30, ascent 12 and no padding or offset
        // give (12 + 30 - 2 - 0 - 1) / 2 = 19.
        const int32_t labelY = (ascent + height - ascent / 6 - font->GetAscentPadding() - 1) / 2 + textOffsetY;
        g->DrawString(label, labelX, labelY);
    }
    // Undoes the shift, so the caller gets g back with its origin where it was.
    if (pressed) g->Translate(-translateX, -translateY);
}

}  // namespace Brio
