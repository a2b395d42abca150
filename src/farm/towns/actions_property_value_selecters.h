// The designer's choosers of the game's action and condition names for "actions" and
// "conditions" properties, and the farm's names for the adventure layer's action chooser.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

// The list options the property window reads are the same for all five choosers.
class GameNamesPropertyValueSelecter : public quill::properties::StringListPropertyValueSelecter {
public:
    bool first_option() const override { return false; }
    bool second_option() const override { return true; }
    bool third_option() const override { return true; }
};

// The game's script action names (85, repeats included).
class ActionsPropertyValueSelecter : public GameNamesPropertyValueSelecter {
public:
    int count() const override;
    // Null outside 0 to count - 1.
    const char* item(int index) const override;
};

// The condition kinds of the game's condition evaluator (44, repeats included).
class ConditionsPropertyValueSelecter : public GameNamesPropertyValueSelecter {
public:
    int count() const override;
    const char* item(int index) const override;
};

// Choosers that append several tables into a list of their own at their first count.
class JoinedNamesPropertyValueSelecter : public GameNamesPropertyValueSelecter {
public:
    int count() const override;
    const char* item(int index) const override;

protected:
    virtual void fill(std::vector<std::string>& names) const = 0;

private:
    mutable std::vector<std::string> names_;
};

// Script actions, the quest's built-in actions, then the game's quest actions (104).
class QuestsActionsPropertyValueSelecter : public JoinedNamesPropertyValueSelecter {
protected:
    void fill(std::vector<std::string>& names) const override;
};

// Script actions, then the game's quest actions (95).
class TownActionsPropertyValueSelecter : public JoinedNamesPropertyValueSelecter {
protected:
    void fill(std::vector<std::string>& names) const override;
};

// Condition kinds, then the task conditions (48).
class QuestConditionsPropertyValueSelecter : public JoinedNamesPropertyValueSelecter {
protected:
    void fill(std::vector<std::string>& names) const override;
};

// Each made on its first call and kept for the run.
const std::shared_ptr<ActionsPropertyValueSelecter>& game_actions_selecter();
const std::shared_ptr<QuestsActionsPropertyValueSelecter>& quests_actions_selecter();
const std::shared_ptr<TownActionsPropertyValueSelecter>& town_actions_selecter();
const std::shared_ptr<ConditionsPropertyValueSelecter>& game_conditions_selecter();
const std::shared_ptr<QuestConditionsPropertyValueSelecter>& quest_conditions_selecter();

// Appends "set_mark_to_sv" and "exit_to_sv": the farm's names for the adventure layer's chooser.
void add_farm_adventure_actions(std::vector<std::string>& names);

}  // namespace sun_vale
