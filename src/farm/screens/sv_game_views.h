// What the running game shows, as the farm's GUI makes it: its flying texts, item statistics and
// money display, the skill-up and perks screens of a level-up, the mini-game and hidden-object
// screens and the high-score table of a won game.
#pragma once

#include "farm/rules/game_views.h"

namespace sun_vale {

class SVGameViews : public GameViews {
public:
    // Registers itself as the game's views for its lifetime.
    SVGameViews();
    ~SVGameViews() override;
    SVGameViews(const SVGameViews&) = delete;
    SVGameViews& operator=(const SVGameViews&) = delete;

    boost::shared_ptr<FlyingTextSink> make_flying_text_control(Game& game) override;
    boost::shared_ptr<ItemStatSink> make_item_stat_control(Game& game) override;
    std::unique_ptr<quill::kestrel::Control> make_global_money_holder(Game& game) override;
    void push_skill_up_screen(Game& game, bool helper) override;
    void push_perks_screen(Game& game, bool helper) override;
    void push_mini_game_screen(Game& game, const std::string& name) override;
    // Under the win's own title (win_title).
    void push_high_scores_screen(Game& game, const std::string& table) override;
    // The title of the table a win opens: the career's harvest fair, or the championship by name.
    static std::u16string win_title(const Game& game);
    void push_hidden_object_screen(Game& game, const std::string& scene,
                                   const boost::shared_ptr<ConditionalActions>& complete_actions,
                                   const boost::shared_ptr<void>& saved_game) override;
};

}  // namespace sun_vale
