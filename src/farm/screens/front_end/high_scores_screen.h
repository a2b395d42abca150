// The high-score tables, one shown at a time. It stands here as the main menu opens it.
#pragma once

#include <string>
#include <vector>

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class HighScoresScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "highscores_screen";

    // The score tables by name, the one shown first by index.
    HighScoresScreen(GameSession& session, std::vector<std::string> tables, int start_index);
    ~HighScoresScreen() override;

    // Escape closes.
    void on_escape() override;

    const std::vector<std::string>& tables() const { return tables_; }
    int table_index() const { return table_index_; }

private:
    GameSession* session_;
    std::vector<std::string> tables_;
    int table_index_;
};

}  // namespace sun_vale
