#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Picture.h"
#include "frontend/CanvasCopies.h"
#include "frontend/DamageBoxes.h"
#include "frontend/Letterbox.h"
#include "frontend/PicturePainter.h"
#include "frontend/RowCompositor.h"
#include "frontend/ScaledSubtrees.h"
#include "frontend/TileRuns.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace td {

class Effect;
class GlyphAtlas;
class Image;
class Node;
class Scene;
class Text;

// Draws the widget tree into a layout picture of the view's size (720 x 1280 unless the view is taller or wider)
// times a scale, the output's pixels per layout unit, and shows that picture letterboxed in the window: copied
// pixel for pixel when the scale is the letterbox's own, so pictures and glyphs are drawn at the pixels shown.
// Drawing never changes the game: it only reads the tree. Text meshes are built by the frame's layout step.
//
// A frame is drawn in passes. The tree is first turned into a list of draw items (one per node that shows
// something, in drawing order). The list is compared with the last frame's: only the areas where an item appeared,
// went, moved or changed are drawn again, and the layout picture keeps the rest. A still screen draws nothing.
// With a software renderer, what stays still is also kept in pictures of its own: the still start of the list
// (the sky, usually) as one opaque backdrop, and a subtree whose items have not changed for a while as a layer.
// Blending many large translucent pictures pixel by pixel is what a software renderer is slowest at.
class Renderer {
public:
    // `view`: the scene's view (Scene::ViewSize), in layout units; `scale`: the layout picture's pixels per layout
    // unit (Letterbox::Scale of the output, for a copy without scaling). The glyph atlas should rasterise at it.
    // `canvas`: the software renderer's own output, when it is an RGB888 picture (opaque, as the layout picture
    // is) of the layout picture's size: the layout picture is then drawn straight into it, and translucent layers
    // and moving pictures are blended into its pixels by our own loops, quicker than SDL's; Present copies what
    // changed of it into `window`'s surface (no window: the canvas is the output).
    Renderer(SDL_Renderer* renderer, GlyphAtlas& atlas, Vec2 view = {kLayoutWidth, kLayoutHeight}, float scale = 1,
             SDL_Surface* canvas = nullptr, SDL_Window* window = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the layout picture could not be created.
    bool Ready() const { return target_ != nullptr || canvas_ != nullptr; }
    // The whole pixels `units` layout units take at `scale` pixels a unit, as the layout picture has them.
    static int Pixels(float units, float scale);
    // Whether the layout picture is the canvas given to the constructor.
    bool DrawsIntoCanvas() const { return canvas_ != nullptr; }
    // How many copies of cached pictures into the canvas our own blend made, since this renderer was made.
    std::uint64_t PicturesBlended() const { return copies_ ? copies_->Blended() : 0; }
    // How many glyph quads of labels it blended.
    std::uint64_t GlyphsBlended() const { return copies_ ? copies_->GlyphsBlended() : 0; }
    // Brings the layout picture up to date with every visible node, in drawing order: draws again where anything
    // changed since the last Draw (everything, the first time).
    void Draw(Scene& scene);
    // Copies the layout picture into the renderer's output, letterboxed (pixel for pixel when it was drawn at the
    // output's scale, else scaled to fit), and presents it. With a software renderer only what changed since the
    // last Present is copied, and nothing is presented when nothing did.
    // Returns whether anything was presented.
    bool Present();
    // The output lost what it showed (the window was uncovered or resized): the next Present shows it all.
    void OutputLost() { outputStale_ = true; }
    // Where the layout sits in the renderer's output right now.
    Letterbox OutputLetterbox() const;
    // Writes the last drawn layout picture (the view's size times the scale) as a PNG; false (and logged) on failure.
    bool SavePng(const std::string& path);
    // The last drawn layout picture, ARGB8888 pixels row by row (empty on failure).
    std::vector<std::uint32_t> LayoutPixels();
    // The layout picture's size in pixels, and its pixels per layout unit.
    int PixelWidth() const { return wholeLayout_.x1; }
    int PixelHeight() const { return wholeLayout_.y1; }
    float Scale() const { return scale_; }
    // How many pixels of the layout picture the last Draw drew again: 0 when nothing changed.
    std::int64_t RedrawnPixels() const { return redrawnPixels_; }
    // The renderer lost the contents of its render targets: redraw the cached pictures and layers.
    void TargetsLost();

    // Layers and moving pictures are used when the renderer draws in software (on by default there), the backdrop
    // and underlays with any renderer; tests switch them all.
    void SetLayersEnabled(bool enabled);
    // How many layers are ready to be drawn from (those still being drawn are not counted).
    int LayerCount() const;
    // How many times a layer's picture was drawn, since this renderer was made.
    std::uint64_t LayersBuilt() const { return layersBuilt_; }
    // How many times a moving subtree's picture was made, since this renderer was made.
    std::uint64_t PansBuilt() const { return pansBuilt_; }
    // How many moving subtrees (nodes marked movesWhole) the last Draw drew from their moved pictures.
    int PansUsed() const { return static_cast<int>(panUses_.size()); }
    // How many areas the last Draw drew again starting from a picture of what lies under their changes.
    int UnderlaysUsed() const { return underlaysUsed_; }
    // How many items from the start of the list the underlays the last Draw used hold, at most.
    std::size_t UnderlaidItems() const { return underlaidItems_; }
    // How many times an underlay's picture was drawn whole, since this renderer was made.
    std::uint64_t UnderlaysBuilt() const { return underlaysBuilt_; }
    // How many items at the start of the list are drawn from the backdrop (0: there is none).
    std::size_t BackdropItems() const { return backdropCount_; }
    // How many subtrees that scale as one piece the last Draw drew from their pictures at full size.
    int ScaledUsed() const { return scaled_.Used(); }
    // How many glyph quads were blended by our own loop into the pictures of subtrees that scale whole.
    std::uint64_t ScaledGlyphsBlended() const { return scaled_.GlyphsBlended(); }

    static constexpr Color kBackground = Color::Rgb(0x0b1530);  // the night sky behind everything
    static constexpr Color kBorder = Color::Rgb(0x050a18);      // around the letterboxed layout
    // A subtree is drawn from a layer, and the start of the list from the backdrop, once their items stayed the
    // same for this many frames...
    static constexpr int kStableFrames = 30;
    // An item that has not changed since it appeared (a screen just shown) waits only this many for the backdrop.
    static constexpr int kFreshStillFrames = 4;
    // ...and they hold at least this many items.
    static constexpr std::size_t kMinLayerItems = 4;
    static constexpr std::size_t kLayerBudget = 12u << 20;  // bytes of layer textures at a scale of 1 (more above)
    // A moving subtree's picture covers what is on screen and this much more all round (layout units), so it can
    // move a while before it must be drawn again...
    static constexpr int kPanMargin = 96;
    static constexpr std::size_t kPanBudget = 24u << 20;  // ...and all of them together take at most these bytes.
    // A moving subtree that stops is drawn from its picture for this many frames more before it is drawn directly.
    static constexpr int kHoldFrames = 15;
    // Its picture is kept this many frames after it stops, so that a drag soon after starts from it: making the
    // skies' pictures again takes 20 ms and more. One that knows its travel keeps its picture while its items stay
    // the same (see MakePanAhead).
    static constexpr int kKeepFrames = 300;

private:
    // Subtrees that scale as one piece (a panel bouncing open) are drawn from a picture of them at full size.
    friend class ScaledSubtrees;
    ScaledSubtrees scaled_{*this};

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
        // What it puts into the picture: the hash, or for a picture prepared at its pixel size, that size and place,
        // which a pulse keeps for several frames in a row.
        std::uint64_t drawn = 0;
        const Node* node = nullptr;
        int stableFrames = 0;    // frames since it last changed
        // It stayed the same for long enough to go into the backdrop or a layer: kStableFrames, or twice as long as it
        // held before its last change, so that a counter which changes every few seconds is never taken for still
        // (every layer it joined would be built again at its next change).
        bool still = false;
        // It has not changed since it appeared (a screen just shown), for a few frames: the backdrop takes it then,
        // instead of after half a second of whole redraws.
        bool freshStill = false;
        bool resamples = false;  // its picture may look a little different where a clip cuts it
        std::uint64_t look = 0;  // what it draws, wherever it is (the hash without its centre)
        Rect reach;              // what it may cover, however it is clipped
        const Node* pan = nullptr;  // the nearest node above it (or itself) marked movesWhole
        Vec2 rel;                   // its centre relative to that node's, from their local positions
    };
    using Box = PixelBox;
    // Areas drawn or shown since the last Present are at most this many; more become the whole layout.
    static constexpr std::size_t kMaxUnshown = 64;
    // What a node's item was in the last frame.
    struct Past {
        std::uint64_t hash = 0;
        std::uint64_t drawn = 0;
        Rect bounds;
        std::size_t index = 0;
        int stableFrames = 0;
        int lastRun = 0;  // how many frames it had stayed the same before its last change
        bool changed = false;  // since it appeared
        std::uint64_t seen = 0;
    };
    // A layer drawn in the last frame, by the node of its subtree.
    struct PastUse {
        std::uint64_t hash = 0;
        Rect area;
        std::uint64_t seen = 0;
    };
    // A node's subtree: items [first, end) of the frame.
    struct Span {
        const Node* node = nullptr;
        std::size_t first = 0, end = 0;
        std::uint64_t hash = 0;
        Vec2 center;          // of its node
        bool moves = false;   // its node is marked movesWhole
        // What a layer may hold of it: items [first, stillEnd), the whole subtree or its still start, once they stayed
        // the same for a while (stillEnd == first: nothing); their hash.
        std::size_t stillEnd = 0;
        std::uint64_t stillHash = 0;
    };
    // What a node hands down to its children while the tree is walked.
    struct Frame {
        const Node* node = nullptr;
        std::size_t span = 0;
        Vec2 center;
        Vec2 scale;
        Rect childClip;
        bool dimmed = false;
        const Node* pan = nullptr;
        Vec2 rel;
    };
    // How long a subtree, and its still start, stayed the same.
    struct Track {
        std::uint64_t hash = 0;
        int stableFrames = 0;
        std::uint64_t seen = 0;
        std::uint64_t stillHash = 0;
        int stillFrames = 0;
    };
    // What stayed the same for `frames` frames, and for `lastRun` before its last change, counts as still.
    static bool Still(int frames, int lastRun) { return frames >= std::clamp(2 * lastRun + 1, kStableFrames, kSettledFrames); }
    // Counts one more frame of a run of frames in which something stayed the same, or starts a new run.
    static void CountRun(bool same, int& frames, int& lastRun) {
        if (same) {
            ++frames;
        } else {
            lastRun = std::min(frames, kSettledFrames);
            frames = 0;
        }
    }
    // Whatever held before its last change, this long still is still.
    static constexpr int kSettledFrames = 20 * kStableFrames;
    // What a node's item was worked out from, with the item: while all of it stays the same, so does the item, and
    // it is taken as it is instead of being worked out (and hashed) again. Everything is compared by value, since
    // nodes and their components are written directly; a label's glyphs by the revision of its mesh.
    struct Memo {
        bool valid = false;
        bool drawn = false;  // the node had an item
        Vec2 center, scale, size;
        float rotation = 0;
        Rect clip;
        bool dimmed = false;
        const Image* image = nullptr;
        Picture picture;
        Color tint{};
        int fillMethod = 0;
        float fillAmount = 0;
        const Text* text = nullptr;
        std::uint64_t meshRevision = 0;
        std::size_t glyphVertices = 0;
        int fontSize = 0;
        bool textEmpty = true;
        Item item;
    };

    struct Layer {
        SDL_Texture* texture = nullptr;
        std::uint64_t hash = 0;
        Rect area;  // whole pixels of the layout picture
        TileRuns tiles;  // how it is copied
        std::size_t bytes = 0;
        std::uint64_t used = 0;
        // It is drawn a piece a frame: first the items of its still start, then its rows settled. Until it is
        // ready it is not used, and its items are drawn directly.
        std::size_t drawn = 0;  // items drawn into it so far
        int settled = 0;        // rows settled so far
        bool ready = false;
        bool resamples = false;  // it holds a picture that is resampled (costly to draw again)
    };

    // A moving subtree's picture: the still start of its items, drawn once around where they were, with their
    // places relative to the subtree's centre.
    struct Pan {
        SDL_Texture* texture = nullptr;  // what it is drawn in; let go once drawn when it is blended from its pixels
        bool ready = false;              // it holds a picture
        Rect area;  // whole pixels, relative to the subtree's centre
        TileRuns tiles;       // how it is copied, unless opaque
        bool opaque = false;  // drawn over an opaque floor, in the layout picture's format
        std::vector<std::uint32_t> pixels;  // an opaque one's, when it is copied into the canvas by our own loops
        // It may be made a piece a frame: first its items, then its rows read back. Until it is ready it is not used.
        std::size_t drawn = 0;  // items drawn into it so far
        int settled = 0;        // rows read back so far
        std::uint64_t heldHash = 0;  // of the items it holds, where they lay when it was last found to hold them
        std::size_t bytes = 0;
        std::vector<std::uint64_t> looks;  // of the items it holds, with their places relative to the centre
        std::vector<std::uint64_t> lastLooks;  // of the items it could hold, in the last frame it moved
        Vec2 lastCenter;
        std::uint64_t seen = 0;
        int stillFrames = 0;
        std::uint64_t build = 0;      // how many times its picture was made
        std::uint64_t usedFrame = 0;  // the last frame drawn from its picture...
        Rect at;                      // ...where it landed then
        std::uint64_t shownFrame = 0, shownBuild = 0;  // the last frame whose damage took it in, and its picture then
        Rect shown;
        bool landsAsBefore = false;  // this frame: the same picture on the same pixels as in the last one
    };
    // An item of a moving subtree that is drawn differently from the last frame, and where it was then.
    struct MovedItem {
        std::size_t index;
        Rect before;
    };
    struct PanUse {
        std::size_t first, end;  // the items it stands for
        const Pan* pan;
        int x, y;  // where its top-left corner lands in the layout picture
    };

    // What an area that is drawn again frame after frame looks like under the first item in it that changes: the
    // background, the backdrop and the still items, drawn once into an opaque picture exactly as they are drawn here.
    // A large one (under a list that scrolls, say) may hold a few small items that change: those parts of it are
    // drawn again where they were and are.
    struct UnderLook {
        const Node* node;  // of the item or the layer's subtree (only compared: it may be gone)
        std::uint32_t slot;  // of that node
        std::uint64_t hash;
        Rect bounds;
    };
    struct Underlay {
        SDL_Texture* texture = nullptr;
        Box area;
        std::size_t end = 0;  // the items before this one are in it
        const Node* endNode = nullptr;  // of the item at `end` when it was drawn (none: it holds them all), and its slot
        std::uint32_t endSlot = 0;
        const Node* endParent = nullptr;  // its parent
        std::uint64_t hash = 0;
        std::uint64_t used = 0;
        std::uint64_t backdrop = 0;  // of the backdrop it was drawn over
        bool lapsed = false;         // the last patch tried found it not worth it
        std::vector<UnderLook> looks;  // of what it holds, in drawing order
    };
    static constexpr std::size_t kMaxUnderlays = 4;
    static constexpr int kUnderlayMargin = 16;

    void Collect(Scene& scene);
    // Where an underlay of `area` ends: at the first item in it that changed, once the changed items before it cover
    // more than `changing` pixels.
    std::size_t UnderlayEnd(const Box& area, std::int64_t changing = 0) const;
    std::uint64_t UnderlayHash(const Box& area, std::size_t end) const;
    std::uint64_t BackdropKey() const;
    void UnderlayLooks(const Box& area, std::size_t end, std::vector<UnderLook>& looks) const;
    // Whether the item an underlay ends at is shown in this frame, where it was drawn in the drawing order.
    bool EndShown(const Underlay& u) const;
    // Whether item `i` lies in a clipping node (a list's rows: what scrolls).
    bool Scrolls(std::size_t i) const;

    const Underlay* FindUnderlay(const Box& box);
    const Underlay* BuildUnderlay(const Box& box);
    // Draws again the parts of an underlay where what it holds changed; false when that is not worth it.
    bool PatchUnderlay(Underlay& u);
    // Where an underlay ends now that items may have come or gone before the first one drawn over it (`held`: whether
    // a node's look is in the underlay); kNoEnd when that item and its siblings are gone.
    template <class Held>
    std::size_t PatchedEnd(const Underlay& u, Held held) const;
    // Walks the items from `first` to `end` with each layer in use as one step: `onLayer(use)` at a layer's first
    // item, `onItem(i)` at every other item; a layer that reaches past `end` item by item (a picture that ends
    // there holds nothing after it). Either returning false stops the walk there; that index is returned (`end`
    // when it ran through).
    template <class OnLayer, class OnItem>
    std::size_t WalkLayered(std::size_t first, std::size_t end, OnLayer onLayer, OnItem onItem) const;
    static constexpr std::size_t kNoEnd = ~std::size_t{0};
    // Makes item `end` the first one drawn over the underlay.
    void EndUnderlay(Underlay& u, std::size_t end) const;
    // Draws the items from `first` to the underlay's end into `part` of it: over its floor from the first item on,
    // else over what it holds.
    void DrawUnderlay(Underlay& u, const Box& part, std::size_t first = 0);
    void GrowUnderlay(Underlay& u);
    void FreeUnderlays();
    // Lets go of the underlays not used for a while.
    void DropUnusedUnderlays();
    void ChoosePans();
    // Makes the picture of the first `count` items of a moving subtree in one go.
    bool BuildPan(const Span& span, std::size_t count, Vec2 motion, Pan& pan);
    // Chooses a picture's size and place and clears it, to be drawn by DrawPanPiece.
    bool StartPan(const Span& span, std::size_t count, Vec2 motion, Pan& pan);
    // Draws into a started picture as much as `budget` of the frame's layer work allows (one step at least when
    // the frame has done none yet); true once it is ready.
    bool DrawPanPiece(const Span& span, Pan& pan, std::int64_t budget);
    // A subtree that holds still but knows how far it may travel (a map's skies) has its picture made in advance, a
    // piece a frame, and kept while its items stay as they are, so the first frames of a drag need not make it.
    // Returns whether a picture was worked on in this frame.
    bool MakePanAhead(const Span& span, Pan& pan);
    // The looks of the items from `span`'s first on that a picture of it can hold (drawn whole, no effect), into
    // looks_; only those that are still when `stillOnly`.
    void PanLooks(const Span& span, bool stillOnly);
    // Whether a picture made of items with `looks` holds what `now` starts with.
    static bool LooksHold(const std::vector<std::uint64_t>& looks, const std::vector<std::uint64_t>& now);
    // Reads rows of an opaque picture (the current target, w x h) from `top` on into `pixels`, `rows` at most;
    // returns the next row to read. Nothing is read into no pixels (a picture copied from its texture).
    int ReadRows(int w, int h, int top, int rows, std::vector<std::uint32_t>& pixels);
    // A picture all drawn: ready to be used, its texture let go when it is drawn from its pixels.
    void FinishPan(Pan& pan);
    // What the screen may show of a moving subtree that may yet travel by `travel` (layout units), in pixels
    // relative to where the screen lies now.
    Rect TravelView(const Rect& travel) const;
    void FreePan(Pan& pan);
    // The damage of the moved items that no picture landing as before stands for.
    void AddMovedItemsDamage();
    std::uint64_t RelativeLook(const Item& item) const;
    static bool OpaqueFloor(const Item& item, const Rect& area);
    // Where a node visited in the last frame kept what the walk reads: the node, its list of children, its drawn
    // component and its memo. Kept only to be fetched into the cache ahead of the walk, never to be read.
    struct Hint {
        const void* node;
        const void* children;
        const void* drawn;
        const void* memo;
    };
    static void Prefetch(const Hint& hint);
    static constexpr std::size_t kHintsAhead = 8;
    void CloseSpan();
    void AddItem(Node& node, const Frame& frame, const Rect& clip, const Image* image, const Text* text, const Effect* effect);
    // Works out the item of a node that shows something; false when it draws nothing after all.
    bool MakeItem(Node& node, const Frame& frame, const Rect& clip, const Image* image, const Text* text, const Effect* effect,
                  Item& item) const;
    static bool MemoHolds(const Memo& memo, const Node& node, const Frame& frame, const Rect& clip, const Image* image,
                          const Text* text);
    static void Remember(Memo& memo, const Node& node, const Frame& frame, const Rect& clip, const Image* image,
                         const Text* text);
    // Makes room for what is kept of the node at this slot.
    void KeepSlot(std::uint32_t slot) {
        if (slot < memos_.size()) return;
        memos_.resize(slot + 1);
        pasts_.resize(slot + 1);
        tracks_.resize(slot + 1);
    }
    // The hashes of the items from `first` to `end` and their number, boiled down to one number (from the prefixes,
    // so any run of the list costs the same).
    std::uint64_t RangeHash(std::size_t first, std::size_t end) const;
    void HashPrefixes();
    void FindDamage();
    void AddDamage(const Rect& r);
    void FreeLayers();
    void FreeBackdrop();
    void ChooseBackdrop();
    bool BuildBackdrop(std::size_t count);
    void ChooseLayers();
    // Whether the still start of `span` lies wholly under an underlay kept for a large area, before its end: while
    // that holds, a layer of it would never be seen, so none is drawn.
    bool UnderHeldUnderlay(const Span& span) const;
    // Whether a layer of `span` may be drawn in this frame: not while an underlay holds it (see UnderHeldUnderlay),
    // and of those left out so, one a frame.
    bool MayBuildUnderUnderlay(const Span& span);
    // The areas of the underlays kept, and where each ends in this frame's items at the earliest.
    void FindHeldUnderlays();
    // Whether item `i` is in the still start of a subtree whose layer holds as it is.
    bool InCurrentLayer(std::size_t i) const;
    // Building layers a piece a frame.
    enum class LayerStep { kReady, kPending, kNone };
    // Draws the next piece of a layer of `span`'s still start, as much as this frame's budget for layers leaves
    // (starting it afresh unless it is being drawn of the same items): kReady once it is whole, kPending while
    // parts are left, kNone when none was started (no room for it, or no budget left in this frame).
    LayerStep DrawLayerPiece(const Span& span, Layer& layer);
    // Makes a new picture for a layer of `span`'s still start, nothing drawn in it yet; false when there is no
    // room for it.
    bool StartLayer(const Span& span, Layer& layer);
    // Whether the layer of `span` is kept though a larger layer around it is used: it holds a resampled picture and
    // is ready for the same items, so that once the larger one goes it is used at once instead of drawn again.
    bool KeepInnerLayer(const Span& span);
    // The work of a frame's layer drawing, in pixels of a plain picture copied: a new layer's picture counts its
    // pixels, an item the pixels it covers in the layer, a label's or a resampled picture's weighed by what they
    // cost more a pixel, and settled rows kSettleWork times their pixels (reading a picture back costs more than
    // drawing into it). A frame does at most twice the layout picture's area of it (a few milliseconds), though at
    // least one step.
    static constexpr std::int64_t kTextWork = 8;
    static constexpr std::int64_t kResampledWork = 3;
    static constexpr std::int64_t kSettleWork = 6;
    static constexpr std::int64_t kMinItemWork = 1024;
    std::int64_t layerWork_ = 0;  // done in this frame
    std::int64_t LayerWorkBudget() const { return 2 * wholeLayout_.Area(); }
    static std::int64_t LayerWork(const Item& item, const Rect& area);
    // Settles rows of a drawn picture (the current target, `texture`, w x h) from `top` on, into `tiles`: what was
    // drawn with ordinary blending becomes a picture that copies as drawing its items would, and its tile runs are
    // found; `rows` of them at most, a whole number of strips unless the last. Returns the next row to settle.
    int SettleRows(SDL_Texture* texture, int w, int h, int top, int rows, TileRuns& tiles);
    static constexpr int kSettleStripRows = 2 * TileRuns::kTile;
    // Makes `texture` the target, cleared to `floor` with nothing clipped, to draw a picture of items into...
    void StartPicture(SDL_Texture* texture, Color floor);
    // ...and the layout picture the target again.
    void BackToLayout();
    void Redraw();
    void GrowDamage();
    void DrawRegion(const Box& box);
    void DrawItem(const Item& item);
    // Sets the clip to `clip` within the region being drawn; false when that leaves nothing to draw.
    bool SetClip(const Rect& clip);
    // Whether item `i` starts a picture of a pan or layer that the canvas gets from its kept pixels.
    bool KeptPictureAt(std::size_t i, std::size_t pan, std::size_t use) const;
    // Draws the pictures of pans and layers that follow one another from item `i` on, row by row, into the canvas;
    // returns the index past the items they stand for.
    std::size_t ComposeKeptPictures(std::size_t i, std::size_t& pan, std::size_t& use);
    bool PresentCanvas();
    // Shows the changes of a layout picture that is the window's own surface (everything when `whole`).
    bool ShowDrawnWindow(bool whole);
    // Copies the areas drawn since the last Present to where they land in the output (`destination`: the layout's
    // place there), widened where a scaled copy needs it, by `copy(from, to)`; the output rectangles go to shownRects_.
    template <class CopyArea>
    void CopyUnshown(const Rect& destination, CopyArea copy);
    // The output now shows the layout picture, at this size.
    void MarkShown(int outputWidth, int outputHeight);

    SDL_Renderer* renderer_;
    PicturePainter painter_;
    SDL_Texture* target_ = nullptr;
    Vec2 view_;
    float scale_ = 1;     // pixels of the layout picture per layout unit
    Rect layoutRect_;     // the layout picture, in its pixels
    Box wholeLayout_;     // the same, in whole pixels
    std::size_t layerBudget_, panBudget_;  // bytes, for this scale
    std::uint32_t targetFormat_ = 0;  // of the layout picture and the backdrop, both opaque
    bool software_ = false;
    Rect currentClip_{};
    Rect region_{};  // the part of the layout being drawn again

    // What the layout picture shows: the items of the last frame, and the areas to draw again in this one.
    bool retained_ = false;  // the layout picture holds the last frame
    // What is kept of each node, by its slot (Node::Slot): what its item was worked out from, its item in the last
    // frame, and how long its subtree stayed the same.
    std::vector<Memo> memos_;
    std::vector<Hint> hints_, lastHints_;  // of this frame's walk, and of the last one
    std::vector<Past> pasts_;
    std::vector<Track> tracks_;
    std::vector<std::uint32_t> pastSlots_, nowSlots_;  // the slots of the last frame's items, and of this frame's
    std::vector<Box> damage_;
    std::int64_t redrawnPixels_ = 0;
    // What the output shows: the areas of the layout picture drawn since the last Present.
    std::vector<Box> unshown_;
    bool outputStale_ = true;
    int outputWidth_ = 0, outputHeight_ = 0;

    std::vector<Item> items_;
    std::vector<Span> spans_;
    std::vector<Frame> stack_;
    std::uint64_t frame_ = 0;

    bool layersEnabled_ = false;
    // The backdrop and the underlays are drawn into textures and copied, never read back, so a GPU keeps them too;
    // layers and moving pictures are read back once to be settled, which stalls a GPU, so only software has them.
    bool backdropEnabled_ = false;
    std::unordered_map<const Node*, Layer> layers_;
    struct LayerUse {
        std::size_t first, end;  // the items it stands for
        const Layer* layer;
        const Node* node;  // of the subtree
    };
    std::vector<LayerUse> layerUses_;  // in drawing order
    std::size_t layerBytes_ = 0;
    std::uint64_t layersBuilt_ = 0;
    std::uint64_t pansBuilt_ = 0;
    std::unordered_map<const Node*, PastUse> pastUses_;

    std::unordered_map<const Node*, Pan> pans_;
    std::vector<PanUse> panUses_;  // in drawing order
    std::vector<MovedItem> movedItems_;  // in drawing order
    std::size_t panBytes_ = 0;
    std::vector<std::uint64_t> looks_;  // scratch
    std::vector<Box> whole_;  // scratch of GrowDamage
    std::vector<Box> lastDamage_;
    std::vector<Box> grown_;  // scratch of BuildUnderlay
    std::vector<UnderLook> underLooks_;  // scratch of PatchUnderlay
    std::vector<Box> patches_;           // scratch of PatchUnderlay
    std::vector<Box> underWhole_;        // scratch of PatchUnderlay
    // Scratch of PatchUnderlay: by slot, where a node's look was in the underlay (valid when stamped this time).
    struct LookMark {
        std::uint64_t stamp = 0;
        std::size_t index = 0;
    };
    std::vector<LookMark> lookMarks_;
    std::uint64_t lookStamp_ = 0;
    std::vector<Underlay> underlays_;
    std::vector<std::pair<Box, std::size_t>> heldUnderlays_;  // of FindHeldUnderlays
    std::size_t underlaidItems_ = 0;
    std::vector<std::uint64_t> skippedAt_;  // by slot: the frame a subtree's layer was last left out under an underlay
    std::uint64_t owedBuiltAt_ = 0;         // the frame a layer left out so was last drawn
    std::vector<std::pair<Box, std::uint64_t>> refusedUnderlays_;  // areas not worth one, and the frame they were found
    int underlaysUsed_ = 0;
    std::uint64_t underlaysBuilt_ = 0;
    std::vector<Box> areas_;  // scratch of Present
    std::vector<std::size_t> stillEnd_;  // scratch of ChooseLayers: where each item's run of still items ends
    // prefixes_[i]: the items before i hashed as a polynomial in kHashBase (wrapping at 2^64); powers_[n]: the base
    // to the n-th power.
    std::vector<std::uint64_t> prefixes_, powers_;
    std::vector<std::uint32_t> strip_;  // scratch of Settle
    std::vector<SDL_Rect> shownRects_;  // where Present copied them in the output

    // The first `backdropCount_` items, drawn once over the background into an opaque picture.
    SDL_Texture* backdrop_ = nullptr;
    std::size_t backdropCount_ = 0;
    std::uint64_t backdropHash_ = 0;
    std::uint64_t backdropBuilt_ = 0;  // the frame it was drawn in
    std::size_t backdropBytes_ = 0;

    // Drawing straight into the output's pixels (see the constructor).
    SDL_Surface* canvas_ = nullptr;
    SDL_Window* window_ = nullptr;

    // Whether the first of the items from `first` on is a moving opaque picture that covers all of `box`.
    bool OpaquePanCovers(std::size_t first, const Box& box) const;
    // Compositing into the canvas: pictures copied there frame after frame are blended by our own loops.
    std::unique_ptr<CanvasCopies> copies_;
    RowCompositor compositor_;
};

}  // namespace td
