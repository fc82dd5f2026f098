#include <exception>

#include "app/Tumblox.h"
#include "app/platform/ExitStatus.h"
#include "app/platform/FailureReport.h"
#include "app/platform/StandardStreams.h"

int main(int, char**) {
    reopenClosedStandardStreams();
    ignoreLostReaders();
    try {
        Tumblox game;
        game.run();
    } catch (const std::exception& failure) {
        // The game object is gone by now: everything it built is released before the report.
        reportFailure(failure.what());
        return reportExitStatus(1);
    }
    return reportExitStatus(0);
}
