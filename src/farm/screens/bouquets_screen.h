// The bouquet shop of a farm: the held products and pest items lie in numbered boxes, one per
// bought level of the product storage; the player drags them into the places of the farm's
// bouquet orders, a filled order is sold at once and flies away, and now and then a timed order
// joins them. Scripts reach it as "g_bouquets_screen".
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "farm/hud/bouquets_view.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace quill::kestrel {
class ControlPropertyHolder;
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class AnimationRenderControl;
class AutoBouquetLevel;
class AutoBouquetLevelControl;
class Bouquet;
class BouquetItem;
class BouquetItemInfoControl;
class BouquetItems;
class ChangeCapacityCountControl;
class ControllerManagerControl;
class DragBouquetItemControl;
class Farm;
class Game;
class GameQuestPanelControl;
class GuiHost;
class InfoFreeBouquetsControl;
class MoneyHolderControl;
class QuestScreen;
class SellAllBouquetItemControl;
class SellOneBouquetItemControl;
class TimedBouquet;

class BouquetsScreen : public SVBasicScreen, public BouquetsView {
public:
    static constexpr char kName[] = "bouquets_screen";
    static constexpr char kBackground[] = "data/game/bouquets/a3d/shop_bg.a3d";
    static constexpr char kFirstTent[] = "data/bouquets_shop/tent_a3d/tent_1_1.a3d";
    static constexpr char kSecondTent[] = "data/bouquets_shop/tent_a3d/tent_1_2.a3d";
    // The tutorial step that explains the shop, followed by the farm's location.
    static constexpr char kExplanationStep[] = "bouquets_";

    using BouquetsView::kPath;

    // The timed order's settings, "root/bouquets_screen/<location>/timed_bouquet".
    struct TimedSettings {
        std::int32_t min_size = 5;
        std::int32_t max_size = 7;
        std::int32_t min_products_in_busket = 5;
        float min_time_for_one = 1.0f;
        float max_time_for_one = 3.0f;
        float probability = 1.0f;
    };

    explicit BouquetsScreen(Farm& farm);
    ~BouquetsScreen() override;

    void fill_boxes() override;
    bool has_items_to_sell() override;
    // A timed order when the draw allows one; none when the draw exceeds the probability.
    void create_timed_bouquet();
    // Moves the farm's orders and the screen's own controls to the top of the root.
    void attach_children();
    // The quest button: a new quest screen, pushed modally and kept.
    void open_quests();

    void calculate(float seconds) override;
    void on_focus_gained() override;
    void on_focus_lost() override;
    void on_escape() override;
    void draw(Brio::Graphics& g) override;

    // What the bouquet controls ask of the screen (`BouquetsView`).
    quill::kestrel::BasicScreen& screen() override { return *this; }
    void set_item_info(const std::string& title, const std::string& text, const Placeholders& placeholders) override;
    const std::string& info_title() const override { return info_title_; }
    const std::string& info_text() const override { return info_text_; }
    const Placeholders& info_placeholders() const override { return info_placeholders_; }
    void set_pointed_item(const ItemPtr& item) override { pointed_item_ = item; }
    const ItemPtr& pointed_item() const override { return pointed_item_; }
    void set_wanted_item(const ItemPtr& item) override { wanted_item_ = item; }
    const ItemPtr& wanted_item() const override { return wanted_item_; }
    Farm& farm() const override { return *farm_; }
    const boost::shared_ptr<AutoBouquetLevel>& level_record() const override { return level_record_; }
    Game& game() const override;
    GuiHost* session() const override { return session_; }
    const Boxes& boxes() const override { return boxes_; }
    // The n-th item counting through the boxes by number and each box's list; null past the end.
    BouquetItem* item_by_index(std::int32_t n) const;
    // The number of items in all boxes.
    std::int32_t items_count() const;
    // The box of the number, or null.
    BouquetItems* box(std::int32_t number) const;
    DragBouquetItemControl& drag_control() const override { return *drag_control_; }
    SellOneBouquetItemControl& sell_one_control() const override { return *sell_one_control_; }
    SellAllBouquetItemControl& sell_all_control() const override { return *sell_all_control_; }
    BouquetItemInfoControl& item_info_control() const { return *item_info_control_; }
    AutoBouquetLevelControl& level_control() const { return *level_control_; }
    ControllerManagerControl& effect_layer() const { return *effect_layer_; }
    ChangeCapacityCountControl& product_count_control() const { return *product_count_; }
    GameQuestPanelControl& quest_panel() const { return *quest_panel_; }
    SVStringButton& back_button() { return back_button_; }
    SVUniversalSpotButton& quest_button() { return quest_button_; }
    const boost::shared_ptr<TimedBouquet>& timed_bouquet() const { return timed_bouquet_; }
    const TimedSettings& timed_settings() const { return timed_settings_; }
    QuestScreen* quest_screen() const { return quest_screen_.get(); }
    const std::shared_ptr<AnimationRenderControl>& tent() const { return tent_; }
    const std::shared_ptr<quill::kestrel::a3d::AnimationRender>& background() const { return background_; }
    const std::shared_ptr<InfoFreeBouquetsControl>& free_bouquets_notice() const { return free_bouquets_; }

private:
    void fly_away(Bouquet& bouquet);
    void sell_timed_bouquet();
    void refresh_product_count();
    void place_quest_panel();
    // The shop's tutorial step, on top and with nothing else showing.
    void explain_once(bool tutorial_dialog_shown);

    Farm* farm_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> background_;
    std::unique_ptr<ControllerManagerControl> effect_layer_;
    quill::kestrel::StaticImage corner_image_;
    ImageHandle corner_picture_;
    GuiHost* session_;
    Boxes boxes_;
    SVStringButton back_button_;
    std::unique_ptr<BouquetItemInfoControl> item_info_control_;
    boost::shared_ptr<AutoBouquetLevel> level_record_;
    std::unique_ptr<AutoBouquetLevelControl> level_control_;
    std::unique_ptr<DragBouquetItemControl> drag_control_;
    std::unique_ptr<SellOneBouquetItemControl> sell_one_control_;
    std::unique_ptr<SellAllBouquetItemControl> sell_all_control_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> timed_holder_;
    boost::shared_ptr<TimedBouquet> timed_bouquet_;
    std::unique_ptr<MoneyHolderControl> money_holder_;
    SVUniversalSpotButton quest_button_;
    std::unique_ptr<QuestScreen> quest_screen_;
    std::shared_ptr<AnimationRenderControl> tent_;
    std::shared_ptr<quill::kestrel::ControlPropertyHolder> tent_holder_;
    TimedSettings timed_settings_;
    ItemPtr pointed_item_;
    ItemPtr wanted_item_;
    std::unique_ptr<ChangeCapacityCountControl> product_count_;
    std::string info_title_;
    std::string info_text_;
    Placeholders info_placeholders_;
    quill::kestrel::Control quest_panel_holder_;
    std::unique_ptr<GameQuestPanelControl> quest_panel_;
    std::shared_ptr<InfoFreeBouquetsControl> free_bouquets_;
};

}  // namespace sun_vale
