#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include <linux/input.h>

#include <umockdev.h>

// An evdev pad that exists only for programs started with mockPadPreload (umockdev's preload
// library) from this process: a sysfs entry and a /dev/input node in this process's umockdev
// testbed. Its ioctls and reads are answered here, as the kernel's evdev driver would: the
// axis ioctls give the current positions (GLFW reads them again at every report), and reads
// hand out the events queued since the program opened the device, so none is lost before it.
class MockPad {
  public:
    // vendor and product as USB ids; the Xbox 360 pad's are GLFW's "X360 Controller".
    MockPad(std::uint16_t vendor, std::uint16_t product, const std::string& name);
    ~MockPad(); // pulls it out, if still in
    MockPad(const MockPad&) = delete;
    MockPad& operator=(const MockPad&) = delete;

    void press(int button); // button: an evdev key code (BTN_A, BTN_TL, ...)
    void release(int button);
    void tilt(int axis, double position); // axis: ABS_X, ABS_Y, ...; position from -1 to 1
    void hat(int axis, int value);        // axis: ABS_HAT0X or ABS_HAT0Y; value -1, 0 or 1

    bool read() const;        // the device has been read since it was plugged in
    std::string guid() const; // the joystick GUID SDL and GLFW make of its ids, for mappings
    void unplug();            // the node and the sysfs entry go, as when the cable is pulled

  private:
    void queue(int type, int code, int value); // with a report after it

    friend struct PadIoctls;
    mutable std::mutex lock; // the testbed answers on a thread of its own
    std::array<input_absinfo, ABS_CNT> axes{};
    std::string node;    // /dev/input/eventN
    std::string syspath; // its sysfs device
    std::string name;
    input_id id{};
    std::array<input_event, 4096> events{}; // queued, not yet read
    std::size_t first = 0;
    std::size_t count = 0;
    bool wasRead = false;
    bool plugged = false;
    UMockdevIoctlBase* handler = nullptr;
};

// What LD_PRELOAD must hold for a program to see this process's mocked pads, those plugged in
// later too. Makes the testbed, whose folder the program must inherit, if there is none yet.
std::string mockPadPreload();
