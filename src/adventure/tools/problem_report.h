// A tester's aid: one key sends the developers the running adventure as a saved game with a
// screenshot. There is no system mail interface here, so the mailer writes the message as a
// ".eml" file with both attachments into the user's data folder and answers as a mail program
// that accepted it; the three files stay there for the tester to send.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

namespace quill::kestrel_game::logic {
class BaseGame;
}

namespace quill::wander_trail {

// The developers' address the report goes to.
constexpr char kProblemReportAddress[] = "developers@sunvale.invalid";

class MapiMailer {
public:
    // `window` is the parent of the mail program's window; none here. Logs on.
    explicit MapiMailer(void* window);
    // Logs off.
    ~MapiMailer();
    MapiMailer(const MapiMailer&) = delete;
    MapiMailer& operator=(const MapiMailer&) = delete;

    bool logon(const char* profile, const char* password);
    bool logoff();
    // Writes one message to `to` ("SMTP:" + address) with the files attached; false when the
    // message or an attachment cannot be written.
    bool send(const std::string& to, const std::string& subject, const std::string& text,
              const std::vector<std::string>& files);

    // The message file a send writes.
    const std::string& message_path() const { return message_path_; }

private:
    void* window_;
    bool logged_on_ = false;
    std::string message_path_;
};

// The folder the report's files go to: "problem_report" in the program's user data folder.
std::string problem_report_folder();
// The message of one send, as its file holds it: headers, the text, then each file base64-coded.
// False when a file cannot be read.
bool compose_problem_mail(const std::string& to, const std::string& subject, const std::string& text,
                          const std::vector<std::string>& files, std::string& message);

// Writes the game as a saved game ("dbg_game.sav") and the screen as a JPEG of quality 60
// ("save_screen.jpg") into the report folder and mails both. A stream failure of the save
// propagates before anything else is written. True when the mail was accepted.
bool send_problem_report(const boost::shared_ptr<kestrel_game::logic::BaseGame>& game, const std::string& product_name,
                         const std::string& version);

}  // namespace quill::wander_trail
