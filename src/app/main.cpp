#include <exception>

#include "app/FailureReport.h"
#include "app/StandardStreams.h"
#include "app/Tumblox.h"

int main(int, char**) {
    reopenClosedStandardStreams();
    ignoreLostReaders();
    try {
        Tumblox game;
        game.run();
    } catch (const std::exception& failure) {
        // The game object is gone by now: everything it built is released before the report.
        reportFailure(failure.what());
        return 1;
    }
    return 0;
}
