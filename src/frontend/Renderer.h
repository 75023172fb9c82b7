#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "frontend/Letterbox.h"
#include "frontend/PicturePainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace td {

class GlyphAtlas;
class Node;
class Scene;
class Text;

// Draws the widget tree into a 720 x 1280 layout picture, and shows that picture letterboxed in the window.
// Drawing never changes the game: it only reads the tree (and fills text meshes when their text changed).
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, GlyphAtlas& atlas);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the layout picture could not be created.
    bool Ready() const { return target_ != nullptr; }
    // Draws every visible node in drawing order into the layout picture.
    void Draw(Scene& scene);
    // Copies the layout picture into the renderer's output, scaled to fit, and presents it.
    void Present();
    // Where the layout sits in the renderer's output right now.
    Letterbox OutputLetterbox() const;
    // Writes the last drawn layout picture (720 x 1280) as a PNG; false (and logged) on failure.
    bool SavePng(const std::string& path);

    static constexpr Color kBackground = Color::Rgb(0x0b1530);  // the night sky behind everything
    static constexpr Color kBorder = Color::Rgb(0x050a18);      // around the letterboxed layout

private:
    // What a node hands down to its children while the tree is walked.
    struct Frame {
        const Node* node = nullptr;
        Vec2 center;
        Vec2 scale;
        Rect clip;          // where this node may draw
        Rect childClip;     // where its children may draw
        bool dimmed = false;
    };
    void DrawNode(Node& node, const Frame& frame);
    void DrawText(Node& node, Text& text, const Frame& frame, const Placement& at, const Shade& shade);
    void SetClip(const Rect& clip);

    SDL_Renderer* renderer_;
    GlyphAtlas& atlas_;
    PicturePainter painter_;
    SDL_Texture* target_ = nullptr;
    std::vector<Frame> stack_;
    Rect currentClip_{};
    // The width each text's mesh was laid out for: a node that is resized re-wraps its text.
    std::unordered_map<const Text*, float> builtWidth_;
    std::vector<const Text*> textsSeen_;
};

}  // namespace td
