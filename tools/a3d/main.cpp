// a3d_tool: turns a text source into an ".a3d" file (and its ".snd" file when it has cues or
// loops), writing the textures and cue sounds it describes beside them.
//
//   a3d_tool <source.txt> <out.a3d>
//
// Source lines (numbers are floats, colours RRGGBB or AARRGGBB in hex, # starts a comment):
//   version <record kind> <n>          animation, object, mesh, morph, material, map, sound, cue
//   object <name> <texture file>       starts an object (alpha 1, colour flag on)
//   quad <x> <y> <w> <h>               a textured rectangle (y up)
//   vertex <x> <y> <z> <u> <v>         and   triangle <i> <j> <k>
//   alpha <a>  mode <m>  color <rrggbb>  bias <n>  follow <track name>
//   key position|scale <t> <x> <y> <z>  key rotation <t> <x> <y> <z> <w>  (the current object's
//                                       placement, or the current named track's)
//   morph <t>                          the object's vertices so far become a morph frame shown at t
//   track <name>                       starts a named track
//   camera <name> <fov> <near> <far> <left> <top> <right> <bottom>   and   shot <t> <camera name>
//   fog <density> <colour>   ut   looping
//   once                               the current placement plays once (else it repeats)
//   cue <name> <start> [loop] [fade] [stop <t>]
//   texture <file.png> <w> <h> <colour> [<colour 2>]   a generated texture (two colours: checks)
//   picture <file.png> <w> <h> <name> [key=value ...]   a texture drawn by tools/pictures (a person,
//                                                       a pest, the menu's title ...)
//   sound <file.wav> <seconds> <hz>                   a generated tone
#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "a3d_writer.h"
#include "framework/imagelib/image_lib.h"
#include "pictures.h"
#include "sound_gen.h"

namespace {

namespace a3d = quill::kestrel::a3d;
using quill::math::Vector3f;

// The number of digits decides, not the value: up to six digits get a full alpha byte, more keep
// what they say. So 3366CC gives FF3366CC, while 003366CC stays fully transparent.
std::uint32_t colour_word(const std::string& text) {
    std::uint32_t v = static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
    return text.size() <= 6 ? (v | 0xFF000000u) : v;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An ofstream that failed to open also fails its write, so the one test at the end covers both.
// The folder must exist already, as opening a file does not create it.
bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

// Gathers the source, one line at a time, into an animation in memory. The fields are the state
// that lines share: object receives geometry and material lines, placement receives key and once
// lines, and the two can differ, since a track or camera line moves placement and leaves object as
// it was.
struct Builder {
    a3d::Animation animation;
    a3d_writer::Versions versions;
    boost::shared_ptr<a3d::Object> object;
    // Borrowed, not owned: it points at a transformation inside an object, named track or camera
    // that the animation holds. Null until the first of these is made.
    quill::g::TransformationController* placement = nullptr;
    std::string out_folder;

    // Handles one line whose first word has been read already; the rest is still in the stream.
    // False makes main stop and report the line. Animation data is just collected here, but
    // texture, picture and sound lines write their files at once.
    bool line(std::istringstream& in, const std::string& word) {
        // The versions are used when the files are written, after the whole source has been read,
        // so a version line may stand anywhere and the last one for a kind wins.
        if (word == "version") {
            std::string kind;
            std::int32_t n = 0;
            in >> kind >> n;
            if (kind == "animation") versions.animation = n;
            else if (kind == "object") versions.object = n;
            else if (kind == "mesh") versions.mesh = n;
            else if (kind == "morph") versions.morph = n;
            else if (kind == "material") versions.material = n;
            else if (kind == "map") versions.map = n;
            else if (kind == "sound") versions.sound = n;
            else if (kind == "cue") versions.cue = n;
            else return false;
        } else if (word == "object") {
            std::string name, texture;
            in >> name >> texture;
            // Later lines fill this object through the shared pointer, so it can join the
            // animation at once while still empty.
            object = boost::make_shared<a3d::Object>();
            object->set_name(name);
            object->material().diffuse_map().set_texture_name(texture);
            object->material().set_alpha(1);
            object->material().set_color_flag(true);
            object->material().set_color(Brio::Color(255, 255, 255, 255));
            object->set_geometry_kind(a3d::Object::static_mesh);
            // Objects and named tracks start at clamp, while a camera keeps its class's own mode
            // until a once line.
            object->transformation().set_mode(quill::g::Controller::clamp);
            placement = &object->transformation();
            animation.objects().push_back(object);
        } else if (word == "track") {
            std::string name;
            in >> name;
            // Naming a track again finds the existing one, so its keys can be continued further
            // down the source.
            placement = &animation.tracks()[name];
            // Guards the branches below, which use object without testing it: before the first
            // object line, words missing from this list are refused. A new word that needs no
            // object must be added here. The key word is listed because it tests placement itself.
            placement->set_mode(quill::g::Controller::clamp);
        } else if (!object && word != "camera" && word != "shot" && word != "fog" && word != "ut" &&
                   word != "looping" && word != "cue" && word != "texture" && word != "picture" && word != "sound" &&
                   word != "key") {
            return false;
        } else if (word == "quad") {
            float x, y, w, h;
            in >> x >> y >> w >> h;
            auto& mesh = object->mesh();
            // The corners added so far, taken before the four new ones, so that the quad's indices
            // point at its own corners. Indices are 16 bits wide, so base + 3 must not pass 65535.
            const auto base = static_cast<std::uint16_t>(mesh.vertices().size());
            auto vertex = [](float vx, float vy, float u, float v) {
                a3d::Vertex out;
                out.position = Vector3f(vx, vy, 0);
                out.u = u;
                out.v = v;
                return out;
            };
            // The order is bottom left, bottom right, top left, top right. With y pointing up, v
            // is 1 along the bottom edge and 0 along the top, which keeps the texture upright.
            mesh.vertices().push_back(vertex(x, y, 0, 1));
            mesh.vertices().push_back(vertex(x + w, y, 1, 1));
            mesh.vertices().push_back(vertex(x, y + h, 0, 0));
            mesh.vertices().push_back(vertex(x + w, y + h, 1, 0));
            // Two triangles sharing the diagonal from corner 1 to corner 2, both counter-clockwise
            // with y up. A second quad has base 4 and adds 4, 5, 6, 6, 5, 7.
            for (int i : {0, 1, 2, 2, 1, 3}) mesh.indices().push_back(static_cast<std::uint16_t>(base + i));
            // Replaces the centre set by an earlier quad. For quad 10 20 4 6 it is (12, 23, 0).
            mesh.set_centre(Vector3f(x + w / 2, y + h / 2, 0));
        } else if (word == "vertex") {
            a3d::Vertex v;
            in >> v.position.x >> v.position.y >> v.position.z >> v.u >> v.v;
            object->mesh().vertices().push_back(v);
        } else if (word == "triangle") {
            int a, b, c;
            in >> a >> b >> c;
            // The numbers count the object's vertices from 0, those of its quads included; no base
            // is added as it is for a quad.
            for (int i : {a, b, c}) object->mesh().indices().push_back(static_cast<std::uint16_t>(i));
        } else if (word == "alpha") {
            float a;
            in >> a;
            object->material().set_alpha(a);
        } else if (word == "mode") {
            std::int32_t m;
            in >> m;
            object->material().set_draw_mode(m);
        } else if (word == "color") {
            std::string c;
            in >> c;
            const Brio::Color colour(colour_word(c));
            // The alpha byte of the colour is dropped here, as the alpha line sets the material's
            // transparency separately.
            object->material().set_color(Brio::Color(colour.mRed, colour.mGreen, colour.mBlue, 255));
        } else if (word == "bias") {
            std::int32_t b;
            in >> b;
            object->set_depth_bias(b);
        } else if (word == "follow") {
            std::string name;
            in >> name;
            // Only the name is kept and nothing looks it up here, so the track may be described
            // later in the source.
            object->set_track_name(name);
        } else if (word == "morph") {
            float t;
            in >> t;
            auto& morph = object->morph();
            // The mesh is copied and not cleared, so later frames also hold the earlier vertices:
            // quad, morph, quad, morph gives frames of 4 and 8 vertices. The indices are shared by
            // the frames and taken from the mesh at the latest morph line.
            morph.frames().push_back(object->mesh().vertices());
            morph.centres().push_back(a3d::box_centre(object->mesh().vertices()));
            morph.indices() = object->mesh().indices();
            // The key's value is the number of the frame just added, which is why the push must
            // come first: the second morph line, at 0.5, adds the key {1, 0.5}.
            morph.frame_track().add_key({static_cast<std::int32_t>(morph.frames().size() - 1), t});
            object->set_geometry_kind(a3d::Object::morph_mesh);
        } else if (word == "key") {
            if (!placement) return false;
            std::string what;
            float t;
            in >> what >> t;
            if (what == "position" || what == "scale") {
                Vector3f v;
                in >> v.x >> v.y >> v.z;
                // A copy of the reference. On the first key it is empty, so a track is made, and
                // the placement does not know it until it is set back below.
                quill::SharedRef<quill::g::LinearVector3Track> track =
                    what == "position" ? placement->position_track() : placement->scale_track();
                if (!track) track.reset(new quill::g::LinearVector3Track);
                track->add_key({v, t});
                if (what == "position") placement->set_position_track(track);
                else placement->set_scale_track(track);
            } else if (what == "rotation") {
                quill::math::Quaternionf q;
                in >> q.x >> q.y >> q.z >> q.w;
                // The same steps as for position and scale, with a quaternion given as x, y, z, w.
                // The values are stored as read, without being normalised here.
                auto track = placement->rotation_track();
                if (!track) track.reset(new quill::g::LinearQuaternionTrack);
                track->add_key({q, t});
                placement->set_rotation_track(track);
            } else {
                return false;
            }
            // Repeated after each key so that the range takes in the new one. Named tracks and
            // cameras depend on it, since main refreshes the objects alone.
            placement->set_range_from_tracks();
        } else if (word == "camera") {
            std::string name;
            float fov, near_plane, far_plane;
            a3d::Viewport vp;
            in >> name >> fov >> near_plane >> far_plane >> vp.left >> vp.top >> vp.right >> vp.bottom;
            auto camera = boost::make_shared<a3d::Camera>();
            camera->set_fov(fov);
            camera->set_planes(near_plane, far_plane);
            camera->set_viewport(vp);
            // A second camera of the same name takes the first one's place. The entry keeps the
            // camera alive after this branch ends, which placement relies on.
            animation.cameras()[name] = camera;
            placement = &camera->transformation();
        } else if (word == "shot") {
            float t;
            std::string name;
            in >> t >> name;
            // Made by the first shot line, so a source without shots leaves the animation with no
            // camera track. Camera names are not looked up, and a shot may come before its camera.
            if (!animation.active_camera_track())
                animation.active_camera_track() = boost::make_shared<quill::g::DiscreteStringTrack>();
            animation.active_camera_track()->add_key({name, t});
        } else if (word == "fog") {
            float density;
            std::string c;
            in >> density >> c;
            animation.fog().set_enabled(true);
            animation.fog().set_density(density);
            const Brio::Color colour(colour_word(c));
            // Channels go from bytes to fractions: 80 in hex is 128, which becomes about 0.502.
            // The alpha is fixed at 1 whatever the source colour says.
            animation.fog().set_color(
                a3d::RgbaF(colour.mRed / 255.0f, colour.mGreen / 255.0f, colour.mBlue / 255.0f, 1));
        } else if (word == "ut") {
            animation.set_ut_flag(true);
        } else if (word == "looping") {
            animation.set_looping(true);
        } else if (word == "once") {
            if (!placement) return false;
            placement->set_mode(quill::g::Controller::clamp);
        } else if (word == "cue") {
            auto cue = boost::make_shared<a3d::Animation::SoundInfo>();
            in >> cue->name >> cue->start_time;
            std::string flag;
            // Options may come in any order, and the loop ends when no word is left. An unknown
            // option refuses the line before the cue is added.
            while (in >> flag) {
                if (flag == "loop") cue->loop = true;
                else if (flag == "fade") cue->fade_in = true;
                else if (flag == "stop") in >> cue->stop_time;
                else return false;
            }
            animation.sounds().push_back(cue);
        } else if (word == "texture") {
            std::string file, first, second;
            int w, h;
            in >> file >> w >> h >> first;
            in >> second;
            // With one colour the read of the second fails and leaves it empty; using the first
            // for both then makes the checks below a plain fill.
            const std::uint32_t a = colour_word(first), b = second.empty() ? a : colour_word(second);
            ImageLib::Image image;
            if (!image.Allocate(w, h)) return false;
            // Checks of 8 by 8 pixels: (0, 0) takes the first colour, (8, 0) has an odd sum and
            // takes the second, and (8, 8) sums to 2 and takes the first again. Rows lie one after
            // another, w pixels apart.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) image.GetBits()[y * w + x] = ((x / 8 + y / 8) & 1) ? b : a;
            if (!ImageLib::WritePngImage(out_folder + file, &image)) return false;
        } else if (word == "picture") {
            std::string file, name, option;
            int w = 0, h = 0;
            in >> file >> w >> h >> name;
            std::vector<std::string> options;
            while (in >> option) options.push_back(option);
            // Tested before the canvas is made, which bounds its memory. A size that is missing or
            // not a number is 0 by now and is refused here too.
            if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
            pictures::Canvas canvas(w, h);
            if (!pictures::draw_named(canvas, name, pictures::parse_options(options))) return false;
            ImageLib::Image image;
            if (!image.Allocate(w, h)) return false;
            // Copies as many pixels as the canvas has, so the image must be allocated at the same
            // size.
            std::copy(canvas.pixels.begin(), canvas.pixels.end(), image.GetBits());
            if (!ImageLib::WritePngImage(out_folder + file, &image)) return false;
        } else if (word == "sound") {
            std::string file;
            double seconds, hz;
            in >> file >> seconds >> hz;
            // The line gives seconds before hertz, but Tone takes them the other way round. The
            // 22050 and the 1 go to both Tone and Wave and must be changed together.
            if (!write_file(out_folder + file, sound_gen::Wave(sound_gen::Tone(hz, seconds, 22050, 1, 0.4), 1, 22050)))
                return false;
        } else {
            return false;
        }
        // A plain test of the stream would not do: cue and picture lines read until a read fails,
        // as does a texture line with one colour, and that sets the fail bit on a good line. This
        // asks about the bad bit alone.
        return !in.bad();
    }
};

}  // namespace

// Exits with 2 for wrong usage, 1 when something cannot be read, used or written, and 0 on
// success. The animation is written after the last line has been accepted, so a refused line
// leaves no new .a3d file, though textures and sounds from earlier lines are already there.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: a3d_tool <source.txt> <out.a3d>\n";
        return 2;
    }
    const std::string out_path = argv[2];
    std::ifstream source(argv[1]);
    if (!source) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    Builder builder;
    // Must be set before the first line is handled, because texture, picture and sound lines write
    // into this folder as they are read.
    builder.out_folder = folder_of(out_path);
    std::string text;
    for (int number = 1; std::getline(source, text); ++number) {
        const std::size_t hash = text.find('#');
        // Cuts from the first # on, wherever it stands, so colours are given without one. Lines
        // left blank are skipped below but still counted, which keeps the reported number equal to
        // the line in the source.
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream in(text);
        std::string word;
        if (!(in >> word)) continue;
        if (!builder.line(in, word)) {
            std::cerr << argv[1] << ":" << number << ": cannot use \"" << text << "\"\n";
            return 1;
        }
    }
    // Covers objects that had no key line and so never had their range set while the source was
    // read.
    for (const auto& object : builder.animation.objects()) object->transformation().set_range_from_tracks();
    if (!write_file(out_path, a3d_writer::animation_file(builder.animation, builder.versions))) return 1;
    if (a3d_writer::has_sound_file(builder.animation)) {
        // Swaps the ending: out/a.a3d gives out/a.snd. Without any dot rfind returns npos, and the
        // whole path is kept as the stem.
        const std::string stem = out_path.substr(0, out_path.rfind('.'));
        if (!write_file(stem + ".snd", a3d_writer::sound_file(builder.animation, builder.versions))) return 1;
    }
    return 0;
}
