#pragma once

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ornivel {

class SnackBarView;
class ViewController;

// The navigation bar of the picture editors (generative fill, outpaint): a clear, shown bar with
// the back control (no title) and the upload icon on the left, the download icon on the right.
// Each tap runs its closure; the icons are named "uploadImageItem" and "downloadItem".
void setupEditorNavigationBar(ViewController& screen, std::function<void()> back, std::function<void()> upload,
                              std::function<void()> download);

// The editors' prompt editor: in a navigation controller of its own, as a large sheet with its
// grabber and a corner radius of 20.
void presentPromptSheet(ViewController& from, const std::shared_ptr<ViewController>& editor);

// The editors' snack bar as an overlay of its superview, so that a message never moves the
// picture: its bottom 16 points above the bottom of area (the picture's area, which ends where
// the panel begins), 16 in from the superview's sides, on top and taking no touches. With a
// height it keeps that height and only fades; without one it grows as it shows.
void pinSnackBarAbove(SnackBarView& bar, QWidget* area, std::optional<double> height);

} // namespace ornivel
