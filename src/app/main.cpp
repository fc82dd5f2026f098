#include <exception>

#include "app/ExitStatus.h"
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
        return reportExitStatus(1);
    }
    return reportExitStatus(0);
}
