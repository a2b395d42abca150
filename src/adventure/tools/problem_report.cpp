// The saved-game problem report and its mailer.
#include "adventure/tools/problem_report.h"

#include <cstdio>
#include <cstring>

#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/logic/base_game.h"
#include "kestrel/gui/screens/screen_pictures.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"
#include "platform/os/special_folders.h"
#include "quill/io/container_io.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"

namespace quill::wander_trail {

namespace {

// Packs the running game and a screenshot into one mail message and leaves it as a file in the
// report folder. send_problem_report writes the save and the picture there, then hands their paths
// to MapiMailer::send. That calls compose_problem_mail, which reads the files back from disk, so
// both must be complete before the mailer runs. The small helpers keep the message well formed:
// line ends, header values, attachment names and base64 lines.
constexpr int kReportJpegQuality = 60;
// The underscore is not a base64 digit, so no coded attachment line can be taken for a delimiter.
// The equals sign is why the header has to put the boundary in quotes.
constexpr char kReportBoundary[] = "=_sunvale_problem_report_=";

bool read_report_file(const std::string& path, std::string& bytes) {
    platform::os::File file;
    if (!file.open(path, platform::os::FileAccess::read, platform::os::FileCreation::open_existing,
                   platform::os::FileKinds::regular_only))
        return false;
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const std::int64_t count = file.read(buffer, sizeof buffer);
        // A negative count is a failure and zero is the end of the file. On failure the chunks
        // read so far stay in bytes, so the caller must not use them; an empty file is a success
        // with empty bytes.
        if (count < 0) return false;
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

bool save_report_file(const std::string& path, const std::string& bytes) {
    platform::os::SafeSave save;
    if (!save.begin(path)) return false;
    // A short write counts as a failure too, and commit is then not reached.
    if (save.file().write(bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size())) return false;
    return save.commit();
}

// Base64 in lines of 76 characters, as mail wants it.
std::string report_base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string coded;
    // 57 bytes make one full line of 76 characters plus a two-character line end. The last 8 leave
    // room for a padded final group and its line end.
    coded.reserve(bytes.size() / 3 * 4 + bytes.size() / 57 * 2 + 8);
    std::size_t line = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Each char goes through an unsigned byte first; where char is signed, a byte above 127
        // would otherwise spread its sign bits over the whole group. The single byte 'M' (77)
        // gives digits 19 and 16 and two pads: "TQ==".
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        coded += digits[(group >> 18) & 63];
        coded += digits[(group >> 12) & 63];
        coded += left > 1 ? digits[(group >> 6) & 63] : '=';
        coded += left > 2 ? digits[group & 63] : '=';
        line += 4;
        if (line == 76) {
            coded += "\r\n";
            line = 0;
        }
    }
    // A last line that was exactly full has had its break already, so none is added twice. Empty
    // input gives an empty string.
    if (line) coded += "\r\n";
    return coded;
}

// The text with bare line feeds made mail line ends.
std::string report_mail_lines(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        // Every carriage return is dropped and one is put before each line feed, so "a\nb" and
        // "a\r\nb" give the same result.
        if (c == '\n') lines += "\r\n";
        else if (c != '\r') lines += c;
    }
    return lines;
}

// A header value holds no line break, so data cannot add headers.
std::string report_header_value(const std::string& value) {
    std::string clean;
    for (const char c : value) clean += (c == '\r' || c == '\n') ? ' ' : c;
    return clean;
}

std::string report_file_name(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // A quote would close the quoted name in the attachment headers, and a line break would end
    // the header line.
    for (char& c : name)
        if (c == '"' || c == '\r' || c == '\n') c = '_';
    return name;
}

bool write_report_jpeg(const std::string& path, Brio::MemoryImage& image, int quality) {
    ImageLib::Image picture;
    if (!picture.Allocate(image.GetWidth(), image.GetHeight())) return false;
    const std::uint32_t* bits = image.GetBits();
    if (!bits) return false;
    // Copies the pixels as one block, which relies on 4 bytes per pixel and no padding between
    // rows in either picture. The sides are widened before multiplying so that the product is not
    // computed in int.
    std::memcpy(picture.mBits, bits,
                static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight()) * 4);
    return ImageLib::WriteJpegImage(path, &picture, quality);
}

}  // namespace

std::string problem_report_folder() {
    const std::string root = platform::os::program_folder_in(platform::os::SpecialFolder::user_app_data);
    // Without a user data folder the report goes below the working directory. The folder is only
    // named here; the senders create it.
    return (root.empty() ? std::string(".") : root) + "/problem_report";
}

bool compose_problem_mail(const std::string& to, const std::string& subject, const std::string& text,
                          const std::vector<std::string>& files, std::string& message) {
    message.clear();
    message += "To: " + report_header_value(to) + "\r\n";
    message += "Subject: " + report_header_value(subject) + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += std::string("Content-Type: multipart/mixed; boundary=\"") + kReportBoundary + "\"\r\n\r\n";
    message += std::string("--") + kReportBoundary + "\r\n";
    message += "Content-Type: text/plain; charset=windows-1251\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    // The added line end makes the next delimiter start on a line of its own, even when the text
    // does not end with one.
    message += report_mail_lines(text) + "\r\n";
    for (const std::string& path : files) {
        std::string bytes;
        // On failure message holds the parts composed so far, so it is of use only after a true
        // result.
        if (!read_report_file(path, bytes)) {
            log_error().open() << "The problem report cannot read its attachment " << path << '\n';
            return false;
        }
        const std::string name = report_file_name(path);
        message += std::string("--") + kReportBoundary + "\r\n";
        message += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        message += "Content-Transfer-Encoding: base64\r\n";
        message += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        message += report_base64(bytes);
    }
    // The two dashes after the boundary mark the end of the last part.
    message += std::string("--") + kReportBoundary + "--\r\n";
    return true;
}

MapiMailer::MapiMailer(void* window) : window_(window) { logon(nullptr, nullptr); }

MapiMailer::~MapiMailer() { logoff(); }

bool MapiMailer::logon(const char* /*profile*/, const char* /*password*/) {
    logged_on_ = true;
    return true;
}

bool MapiMailer::logoff() {
    const bool was = logged_on_;
    logged_on_ = false;
    // Tells whether there was a logon to end, so a second call in a row gives false.
    return was;
}

bool MapiMailer::send(const std::string& to, const std::string& subject, const std::string& text,
                      const std::vector<std::string>& files) {
    std::string message;
    // Composing comes before the folder and the path are touched, so an unreadable attachment
    // leaves an earlier message file and message_path_ as they were.
    if (!compose_problem_mail("SMTP:" + to, subject, text, files, message)) return false;
    const std::string folder = problem_report_folder();
    platform::os::create_folders(folder);
    message_path_ = folder + "/problem_report.eml";
    if (!save_report_file(message_path_, message)) {
        log_error().open() << "The problem report could not write " << message_path_ << '\n';
        return false;
    }
    log_info().open() << "The problem report waits to be sent: " << message_path_ << '\n';
    return true;
}

bool send_problem_report(const boost::shared_ptr<kestrel_game::logic::BaseGame>& game, const std::string& product_name,
                         const std::string& version) {
    const std::string folder = problem_report_folder();
    platform::os::create_folders(folder);
    const std::string save_path = folder + "/dbg_game.sav";
    const std::string screen_path = folder + "/save_screen.jpg";
    {
        io::OFStream out(save_path.c_str());
        io::write_item(out, game);
        // Closed before the mailer opens the same file for reading, so that buffered data is
        // already in it.
        out.close();
    }
    std::vector<std::string> attachments{save_path};
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) {
        Brio::MemoryImage screen;
        screen.Create(host->GetAppWidth(), host->GetAppHeight());
        kestrel::capture_screen(screen);
        // The screenshot is optional: without a host, or when the JPEG cannot be written, the save
        // is mailed alone.
        if (write_report_jpeg(screen_path, screen, kReportJpegQuality)) attachments.push_back(screen_path);
    }
    char subject[512];
    // A long product name or version is cut to fit: at most 511 characters and the closing zero.
    std::snprintf(subject, sizeof subject, "%s %s: save file", product_name.c_str(), version.c_str());
    MapiMailer mailer(nullptr);
    return mailer.send(kProblemReportAddress, subject,
                       "Dear Developers!\nLooks like game is not work as supposed. Here is game save file. Check it, "
                       "please.\nIf I wanted I could write some description here ;-).\nThanks for your cool work!",
                       attachments);
}

}  // namespace quill::wander_trail
