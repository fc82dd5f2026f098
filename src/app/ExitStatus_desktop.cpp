#include "app/platform/ExitStatus.h"

int reportExitStatus(int status) {
    // main's return is the process's exit status.
    return status;
}
