#include "engine/ScrollList.h"

#include <algorithm>

#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "engine/Scene.h"

namespace td {

Node& ScrollList::Make(Node& node, float spacing) {
    node.clipChildren = true;
    node.raycastTarget = true;
    Node& content = node.AddChild("Content");
    content.size = node.size;
    auto& layout = content.Add<LayoutGroup>(LayoutKind::Column, spacing);
    layout.padding = spacing;
    layout.fitContent = true;
    auto& list = node.Add<ScrollList>();
    list.content_ = &content;
    auto& events = node.Add<PointerEvents>();
    events.onDrag = [&list](Vec2 delta) { list.Scroll(delta.y); };
    list.ScrollToTop();
    return content;
}

ScrollList::~ScrollList() {
    if (scene_) scene_->ForgetScrollList(*this);
}

void ScrollList::OnAttached() {
    scene_ = GetNode().GetScene();
    if (scene_) scene_->AddScrollList(*this);
}

Node& ScrollList::Content() const { return content_ ? *content_ : *GetNode().Find("Content"); }

void ScrollList::Scroll(float dy) {
    Node& content = Content();
    float overflow = std::max(0.0f, content.size.y - GetNode().size.y);
    offset_ = std::clamp(offset_ - dy, 0.0f, overflow);
    // Content's top edge sits at the list's top edge minus the offset.
    content.position.y = -GetNode().size.y / 2 + content.size.y / 2 - offset_;
}

void ScrollList::ScrollToTop() {
    offset_ = 0;
    Scroll(0);
}

}  // namespace td
