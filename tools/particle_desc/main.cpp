// particle_desc: writes a 128-byte particle description from a text listing of its fields.
//
//   particle_desc <source.psi.txt> <out.psi>
//
// One field a line, "<name> <value ...>", # starts a comment; fields left out are 0. Names:
//   flags (number, 0x... allowed; blended 0x20000)  emission  lifetime  life_min  life_max
//   direction  spread  relative (0/1)  speed_min  speed_max  gravity_min  gravity_max
//   radial_min  radial_max  tangential_min  tangential_max  (these eight as stored: x100)
//   size_start  size_end  size_variation  spin_start  spin_end  spin_variation
//   color_start <r> <g> <b> <a>  color_end <r> <g> <b> <a>  color_variation  alpha_variation
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "kestrel/gui/particles/particle_system.h"
#include "platform/os/safe_save.h"

using quill::kestrel::ParticleSystemInfo;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: particle_desc <source.psi.txt> <out.psi>\n";
        return 2;
    }
    std::ifstream source(argv[1]);
    if (!source) {
        std::cerr << "particle_desc: cannot read " << argv[1] << '\n';
        return 1;
    }
    ParticleSystemInfo info;
    const std::map<std::string, float*> floats = {
        {"lifetime", &info.lifetime},
        {"life_min", &info.particle_life_min},
        {"life_max", &info.particle_life_max},
        {"direction", &info.direction},
        {"spread", &info.spread},
        {"speed_min", &info.speed_min},
        {"speed_max", &info.speed_max},
        {"gravity_min", &info.gravity_min},
        {"gravity_max", &info.gravity_max},
        {"radial_min", &info.radial_accel_min},
        {"radial_max", &info.radial_accel_max},
        {"tangential_min", &info.tangential_accel_min},
        {"tangential_max", &info.tangential_accel_max},
        {"size_start", &info.size_start},
        {"size_end", &info.size_end},
        {"size_variation", &info.size_variation},
        {"spin_start", &info.spin_start},
        {"spin_end", &info.spin_end},
        {"spin_variation", &info.spin_variation},
        {"color_variation", &info.color_variation},
        {"alpha_variation", &info.alpha_variation},
    };
    std::string line;
    int number = 0;
    while (std::getline(source, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string name;
        if (!(in >> name)) continue;
        bool ok = true;
        if (name == "flags") {
            std::string text;
            ok = bool(in >> text);
            if (ok) info.flags = std::uint32_t(std::strtoul(text.c_str(), nullptr, 0));
        } else if (name == "emission") {
            ok = bool(in >> info.emission);
        } else if (name == "relative") {
            int relative = 0;
            ok = bool(in >> relative);
            info.relative = relative != 0;
        } else if (name == "color_start" || name == "color_end") {
            auto& color = name == "color_start" ? info.color_start : info.color_end;
            for (float& channel : color) ok = ok && bool(in >> channel);
        } else if (const auto field = floats.find(name); field != floats.end()) {
            ok = bool(in >> *field->second);
        } else {
            std::cerr << argv[1] << ':' << number << ": unknown field " << name << '\n';
            return 1;
        }
        if (!ok) {
            std::cerr << argv[1] << ':' << number << ": bad value for " << name << '\n';
            return 1;
        }
    }
    std::uint8_t bytes[ParticleSystemInfo::kFileSize];
    info.to_bytes(bytes);
    if (!platform::os::save_file(argv[2], bytes, sizeof bytes)) {
        std::cerr << "particle_desc: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
