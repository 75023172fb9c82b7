#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "frontend/Letterbox.h"
#include "frontend/PicturePainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace td {

class Effect;
class GlyphAtlas;
class Image;
class Node;
class Scene;
class Text;

// Draws the widget tree into a 720 x 1280 layout picture, and shows that picture letterboxed in the window.
// Drawing never changes the game: it only reads the tree (and fills text meshes when their text changed).
//
// A frame is drawn in two passes: the tree is first turned into a list of draw items (one per node that shows
// something, in drawing order), then the list is drawn. With a software renderer, a subtree whose items have not
// changed for a while is drawn once into a layer and copied from there (the sky, the bars of buttons): blending a
// few large translucent pictures pixel by pixel is what a software renderer is slowest at.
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
    // The renderer lost the contents of its render targets: redraw the cached pictures and layers.
    void TargetsLost();

    // Layers are used when the renderer draws in software (on by default there); tests switch them.
    void SetLayersEnabled(bool enabled);
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    // Bytes held by cached pictures and layers.
    std::size_t CacheBytes() const { return painter_.CachedBytes() + layerBytes_; }

    static constexpr Color kBackground = Color::Rgb(0x0b1530);  // the night sky behind everything
    static constexpr Color kBorder = Color::Rgb(0x050a18);      // around the letterboxed layout
    // A subtree is drawn from a layer once its items stayed the same for this many frames...
    static constexpr int kStableFrames = 30;
    // ...and it holds at least this many items.
    static constexpr std::size_t kMinLayerItems = 4;
    static constexpr std::size_t kLayerBudget = 12u << 20;  // bytes of layer textures

private:
    // One node's drawing in this frame.
    struct Item {
        Placement at;
        Rect clip;       // where it may draw
        Rect imageClip;  // where its image may draw (a fill cuts it)
        bool dimmed = false;
        const Image* image = nullptr;
        const Text* text = nullptr;
        const Effect* effect = nullptr;
        Rect bounds;     // what it may cover (within its clip)
        std::uint64_t hash = 0;
    };
    // A node's subtree: items [first, end) of the frame.
    struct Span {
        const Node* node = nullptr;
        std::size_t first = 0, end = 0;
        std::uint64_t hash = 0;
    };
    // What a node hands down to its children while the tree is walked.
    struct Frame {
        const Node* node = nullptr;
        std::size_t span = 0;
        Vec2 center;
        Vec2 scale;
        Rect childClip;
        bool dimmed = false;
    };
    struct Track {
        std::uint64_t hash = 0;
        int stableFrames = 0;
        std::uint64_t seen = 0;
    };
    struct Layer {
        SDL_Texture* texture = nullptr;
        std::uint64_t hash = 0;
        Rect area;  // whole pixels of the layout picture
        std::size_t bytes = 0;
        std::uint64_t used = 0;
    };

    void Collect(Scene& scene);
    void CloseSpan();
    void AddItem(Node& node, const Frame& frame, const Rect& clip);
    void FreeLayers();
    void ChooseLayers();
    bool BuildLayer(const Span& span, Layer& layer);
    void DrawItem(const Item& item);
    void SetClip(const Rect& clip);

    SDL_Renderer* renderer_;
    GlyphAtlas& atlas_;
    PicturePainter painter_;
    SDL_Texture* target_ = nullptr;
    Rect currentClip_{};
    Vec2 origin_{};  // the layout point at the drawing target's top-left (a layer's corner, or 0)

    std::vector<Item> items_;
    std::vector<Span> spans_;
    std::vector<Frame> stack_;
    std::uint64_t frame_ = 0;

    bool layersEnabled_ = false;
    std::unordered_map<const Node*, Track> tracks_;
    std::unordered_map<const Node*, Layer> layers_;
    struct LayerUse {
        std::size_t first, end;  // the items it stands for
        const Layer* layer;
    };
    std::vector<LayerUse> layerUses_;  // in drawing order
    std::size_t layerBytes_ = 0;

    // The width each text's mesh was laid out for: a node that is resized re-wraps its text.
    std::unordered_map<const Text*, float> builtWidth_;
    std::vector<const Text*> textsSeen_;
};

}  // namespace td
