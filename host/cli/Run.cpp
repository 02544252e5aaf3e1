/*
 * Runs a composition frame by frame and writes what was asked for: trace lines, pictures and
 * progress. `runComposition` first checks the options and sets up canvas, composition and trace,
 * which is where it may throw. In the loop each frame applies its cues, runs the patches, and only
 * then is traced and written as a picture. Failures in the loop are remembered rather than thrown,
 * and together decide the result.
 */
#include "host/cli/Run.h"

#include "host/cli/Terminal.h"
#include "host/runtime/CompositionFile.h"
#include "host/runtime/Png.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <filesystem>

namespace {

// Searched for as plain text; the user's path is not used as a format string.
constexpr std::string_view frameNumberMark = "%04d";

/// The decimal number that is the whole text; 0 for any other text, and for a number that doesn't fit.
std::int64_t wholeNumber(std::string_view text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    // "12x" stops before the end and gives 0. A number that doesn't fit is read to the end, but
    // `from_chars` then leaves `number` at 0. Callers reject 0, so it can stand for every error.
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

void checkTiming(std::int64_t frames, const RunOptions& options) {
    if (frames < 1)
        throw Unusable("--frames must be a whole number from 1");
    // Written as a negated comparison so that not-a-number, which compares false with everything,
    // is refused too.
    if (!(options.fps > 0) || std::isinf(options.fps))
        throw Unusable("--fps must be a finite number above 0");
    if (!std::isfinite(options.start))
        throw Unusable("--start must be a finite number");
}

std::shared_ptr<Canvas> canvasOfSize(std::string_view size) {
    const auto side = [](std::string_view text) {
        const std::int64_t pixels = wholeNumber(text);
        if (pixels < 1 || pixels > Canvas::maxSide)
            throw Unusable("--size must be WIDTHxHEIGHT, each from 1 to " + std::to_string(Canvas::maxSide));
        return static_cast<int>(pixels);
    };
    // "640x480" is split into "640" and "480". Without an "x" the second side is empty, and in
    // "640x480x2" it is "480x2"; both read as 0 and are refused.
    const std::size_t cross = size.find('x');
    return std::make_shared<Canvas>(side(size.substr(0, cross)),
                                    side(cross < size.size() ? size.substr(cross + 1) : ""));
}

std::string pathOfFrame(std::string path, std::int64_t frame) {
    char number[24];
    // Pads to at least four digits: frame 7 gives "0007" and frame 12345 gives "12345".
    std::snprintf(number, sizeof number, "%04" PRId64, frame);
    // Replaces every mark in the path. The loop ends because the digits put in can't form a new
    // mark.
    for (std::size_t mark = 0; (mark = path.find(frameNumberMark)) != std::string::npos;)
        path.replace(mark, frameNumberMark.size(), number);
    return path;
}

} // namespace

bool runComposition(const Bundles& bundles, const RunOptions& options, Trace& trace) {
    const std::int64_t frames = wholeNumber(options.frames);
    checkTiming(frames, options);
    const std::shared_ptr<Canvas> canvas = canvasOfSize(options.size);
    // Declared before the composition, and so destroyed after it, because `chooseFile` refers to
    // it.
    Terminal terminal;
    const auto chooseFile = [&](const SavePanel& panel) {
        return options.saveTo.empty() ? terminal.askForFile(panel) : options.saveTo;
    };
    // With an error code `absolute` doesn't throw on failure, but gives an empty path.
    std::error_code noLocation;
    Composition composition(bundles.manager(),
                            {canvas, std::filesystem::absolute(options.file, noLocation), chooseFile});
    const Cues cues = within(options.file, [&] { return readCompositionFile(composition); });
    within(options.file + ": --watch", [&] { trace.attachTo(composition); });

    const bool writesEveryFrame = options.png.find(frameNumberMark) != std::string::npos;
    bool wrotePictures = true;
    std::set<std::string> failedPatches;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        // Worked out from the frame number rather than summed up, so that rounding errors don't
        // grow. With a start of 10 and 60 frames a second, frame 90 is at 11.5.
        const double time = options.start + static_cast<double>(frame) / options.fps;
        cues.apply(frame, composition);
        for (const std::string& id : composition.runFrame(time)) {
            // A patch that fails in many frames is logged only for the first of them.
            if (failedPatches.insert(id).second)
                logMessage("patchhost: patch \"%s\" failed, first in frame %" PRId64, id.c_str(), frame);
        }
        trace.writeFrame(frame, time);
        // Without the mark only the last frame is written. After a failed write no more pictures
        // are tried, but the frames and the trace go on.
        if (!options.png.empty() && wrotePictures && (writesEveryFrame || frame + 1 == frames))
            wrotePictures = writePng(canvas->picture(), pathOfFrame(options.png, frame));
        terminal.showProgress(frame + 1, frames);
    }
    return failedPatches.empty() && wrotePictures && !trace.hasFailed() && !composition.context().hasFailedToSave();
}
