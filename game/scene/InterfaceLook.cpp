/*
 * Turns the JSON of a look file into an InterfaceLook, and lets an element place its own
 * rectangle. Load opens the "look" layout and hands it to Read, which starts from the struct's
 * defaults and reads each section over them through the Element and Button overloads. The text
 * style is read before it is copied into the title, the button label and the tip hint, so a change
 * to it reaches all three unless they override it.
 */
#include "game/scene/InterfaceLook.h"

#include "engine/ui/UIRect.h"
#include "game/scene/InterfaceLayout.h"

namespace game {

void InterfaceLook::Element::Place(engine::UIRect& rect) const {
    if (stretch) {
        rect.Stretch(margin);
        rect.position = offset;
    } else {
        rect.Place(anchor, offset, size);
    }
}

void InterfaceLook::Read(engine::JsonReader reader, Element& element) {
    reader.Overriding();
    reader.Read("anchor", element.anchor);
    reader.Read("offset", element.offset);
    reader.Read("size", element.size);
    reader.Read("stretch", element.stretch);
    reader.Read("margin", element.margin);
    reader.Read("image", element.image);
    reader.Read("pressedImage", element.pressedImage);
    reader.Read("disabledImage", element.disabledImage);
    reader.Read("color", element.color);
    reader.Read("key", element.key);
    reader.Read("text", element.text);
    reader.Read("fontSize", element.fontSize);
    reader.Read("bold", element.bold);
    reader.Read("wrap", element.wrap);
    reader.Read("clips", element.clips);
    reader.Read("dataFile", element.dataFile);
    reader.Read("layer", element.layer);
    reader.Read("count", element.count);
    reader.Read("tapSound", element.tapSound);
    reader.Finish();
}

void InterfaceLook::Read(engine::JsonReader reader, Button& button) {
    reader.Overriding();
    Read(reader.Child("label"), button.label);
    // The face shares the button's own JSON object, so its fields sit beside "label" rather than
    // in a child of their own. The label is taken first, because reading the face ends with
    // Finish.
    Read(reader, button.face);
}

InterfaceLook InterfaceLook::Load(const engine::Resources& resources) {
    InterfaceLayout file(&resources, "look");
    return Read(file);
}

InterfaceLook InterfaceLook::Read(InterfaceLayout& file) {
    InterfaceLook look;
    engine::JsonReader& root = file.Root();
    root.Read("layer", look.layer);
    engine::JsonReader panel = root.Child("panel");
    panel.Read("image", look.panelImage);
    panel.Read("shade", look.shade);
    panel.Read("shadeMargin", look.shadeMargin);
    panel.Finish();
    root.Read("blueButton", look.blueButton);
    root.Read("yellowButton", look.yellowButton);
    Read(root.Child("text"), look.text);
    // A title is a text with more to say; a button's label too.
    look.title = look.text;
    Read(root.Child("title"), look.title);
    // Only the label inherits the text style; the face keeps the Element defaults, such as a size
    // of 100 by 100, until the file overrides them.
    look.button.label = look.text;
    Read(root.Child("button"), look.button);
    engine::JsonReader tip = root.Child("tip");
    tip.Read("clips", look.tipClips);
    Read(tip.Child("pointer"), look.tipPointer);
    look.tipHint = look.text;
    Read(tip.Child("hint"), look.tipHint);
    tip.Finish();
    root.Finish();
    return look;
}

}  // namespace game
