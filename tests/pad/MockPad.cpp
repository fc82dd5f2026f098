/*
 * Plays a game controller to other programs through umockdev. The constructor describes an event
 * device, attaches handlers for its ioctls and reads, and only then adds the node. A test thread
 * calls press, release, tilt or hat, which put events into a ring; the read handler, on the
 * testbed's thread, takes them out again. The pad's mutex guards the state both threads share:
 * ring, axis values, and the plugged and read flags. Unplugging makes reads fail first and then
 * removes the device.
 */
#include "MockPad.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <sys/ioctl.h>
#include <sys/time.h>

namespace {

// One testbed for the whole process, made before the first program that should see it is
// started: it sets UMOCKDEV_DIR, which those programs inherit.
// Its /dev/input always holds a mouse: umockdev removes the folder with its last node, and a
// new folder would not be the one the programs watch for pads coming in.
UMockdevTestbed* testbed() {
    // A function-local static, so the testbed is made on the first call, and later calls return
    // the same pointer.
    static UMockdevTestbed* bed = [] {
        UMockdevTestbed* made = umockdev_testbed_new();
        umockdev_testbed_add_from_string(
            made, "P: /devices/virtual/input/mice\nN: input/mice\nE: SUBSYSTEM=input\n", nullptr);
        return made;
    }();
    return bed;
}

// Counts up without reuse, so a pad made after an unplug gets a new node and path. It has no lock
// of its own: pads must be constructed from one thread at a time.
int nextEventNumber = 0;

constexpr std::array<int, 11> padButtons = {BTN_A,    BTN_B,      BTN_X,      BTN_Y,
                                            BTN_TL,   BTN_TR,     BTN_SELECT, BTN_START,
                                            BTN_MODE, BTN_THUMBL, BTN_THUMBR};
// The sticks' and triggers' axes, then the d-pad's hat.
constexpr std::array<int, 8> padAxes = {ABS_X,  ABS_Y,  ABS_Z,     ABS_RX,
                                        ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};

constexpr int stickRange = 32767;
constexpr int triggerRange = 255;

// Sets a bit in the byte order evdev uses for its masks: ABS_HAT0Y is 17, so it lands in byte 2 as
// bit 1.
template <std::size_t N> void setBit(std::array<unsigned char, N>& bits, int bit) {
    bits[static_cast<std::size_t>(bit) / 8] |= static_cast<unsigned char>(1u << (bit % 8));
}

} // namespace

// Returns the library to preload into the program under test. The testbed is made first so that
// the program inherits its environment.
std::string mockPadPreload() {
    testbed();
    return "libumockdev-preload.so.0";
}

// The handlers the testbed calls on its own thread.
struct PadIoctls {
    // Copies the reply into the memory the client's argument points to, then completes the request
    // with the given result. An address that does not resolve ends in EFAULT, as it would from the
    // kernel.
    static void answer(UMockdevIoctlClient* client, const void* data, std::size_t size,
                       long result) {
        UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
        GError* error = nullptr;
        UMockdevIoctlData* target = umockdev_ioctl_data_resolve(arg, 0, size, &error);
        if (target == nullptr) {
            g_clear_error(&error);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return;
        }
        std::memcpy(target->data, data, size);
        umockdev_ioctl_client_complete(client, result, 0);
        g_object_unref(target);
    }

    // Answers the queries a program makes to learn what the device is. The request number carries
    // type, direction, number and buffer size, and the branches pick the reply by number. Each
    // path completes the request exactly once and returns TRUE to mark it as handled.
    static gboolean ioctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self) {
        auto& pad = *static_cast<MockPad*>(self);
        const std::lock_guard<std::mutex> held(pad.lock);
        const unsigned long request = umockdev_ioctl_client_get_request(client);
        const std::size_t size = _IOC_SIZE(request);
        // Only evdev requests that read from the device are served; one that writes, such as a
        // grab, gets ENOTTY.
        if (_IOC_TYPE(request) != 'E' || _IOC_DIR(request) != _IOC_READ) {
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
            return TRUE;
        }
        const unsigned number = _IOC_NR(request);
        std::array<unsigned char, KEY_CNT / 8 + 1> bits{};
        if (number == _IOC_NR(EVIOCGID)) {
            answer(client, &pad.id, sizeof pad.id, 0);
        } else if (number == _IOC_NR(EVIOCGVERSION)) {
            const int version = EV_VERSION;
            answer(client, &version, sizeof version, 0);
        } else if (number == _IOC_NR(EVIOCGNAME(0))) {
            std::string text = pad.name;
            // Room for the closing zero is added, then the whole is cut to the client's buffer:
            // "Pad" gives 4 bytes, and 4 is also the result.
            text.resize(std::min(size, text.size() + 1), '\0');
            answer(client, text.data(), text.size(), static_cast<long>(text.size()));
        } else if (number >= _IOC_NR(EVIOCGABS(0)) && number < _IOC_NR(EVIOCGABS(ABS_CNT))) {
            // The axis is the offset from the first such request: ABS_RX is 3, so its request
            // number is 3 above that of axis 0.
            const unsigned axis = number - _IOC_NR(EVIOCGABS(0));
            // An axis with no range counts as absent.
            if (pad.axes[axis].maximum == pad.axes[axis].minimum) {
                umockdev_ioctl_client_complete(client, -1, EINVAL);
            } else {
                answer(client, &pad.axes[axis], std::min(size, sizeof(input_absinfo)), 0);
            }
        } else if (number >= _IOC_NR(EVIOCGBIT(0, 0)) && number < _IOC_NR(EVIOCGBIT(EV_CNT, 0))) {
            const unsigned type = number - _IOC_NR(EVIOCGBIT(0, 0));
            // Type 0 asks which event types exist; the others ask for the codes of one type. A
            // type not handled here keeps an all-zero mask.
            if (type == 0) {
                setBit(bits, EV_SYN);
                setBit(bits, EV_KEY);
                setBit(bits, EV_ABS);
            } else if (type == EV_KEY) {
                for (const int button : padButtons) {
                    setBit(bits, button);
                }
            } else if (type == EV_ABS) {
                for (const int axis : padAxes) {
                    setBit(bits, axis);
                }
            }
            const std::size_t length = std::min(size, bits.size());
            answer(client, bits.data(), length, static_cast<long>(length));
        } else {
            // Key, LED, switch and property states: all off.
            std::fill(bits.begin(), bits.end(), 0);
            // Button presses are not reflected here; they reach a program only as events.
            const std::size_t length = std::min(size, bits.size());
            answer(client, bits.data(), length, static_cast<long>(length));
        }
        return TRUE;
    }

    static gboolean read(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self) {
        auto& pad = *static_cast<MockPad*>(self);
        const std::lock_guard<std::mutex> held(pad.lock);
        // Set before any outcome is decided, so even a read that finds nothing counts as one.
        pad.wasRead = true;
        UMockdevIoctlData* buffer = umockdev_ioctl_client_get_arg(client);
        // Only whole events are delivered: with 24-byte events, a buffer of 100 bytes has room for
        // 4.
        const std::size_t room = static_cast<std::size_t>(buffer->data_len) / sizeof(input_event);
        // Checked before the ring, so events still waiting at the unplug are not delivered.
        if (!pad.plugged) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return TRUE;
        }
        // An empty ring answers EAGAIN at once instead of blocking.
        if (pad.count == 0 || room == 0) {
            umockdev_ioctl_client_complete(client, -1, EAGAIN);
            return TRUE;
        }
        std::size_t given = 0;
        while (given < room && pad.count > 0) {
            std::memcpy(buffer->data + given * sizeof(input_event), &pad.events[pad.first],
                        sizeof(input_event));
            // The read position wraps at the end of the ring, and the count falls with it, so the
            // freed slot can be filled again.
            pad.first = (pad.first + 1) % pad.events.size();
            --pad.count;
            ++given;
        }
        umockdev_ioctl_client_complete(client, static_cast<long>(given * sizeof(input_event)), 0);
        return TRUE;
    }
};

// The handlers receive this object's address, so a pad must stay where it was constructed until it
// is unplugged.
MockPad::MockPad(std::uint16_t vendor, std::uint16_t product, const std::string& name_)
    : name(name_) {
    id.bustype = BUS_USB;
    id.vendor = vendor;
    id.product = product;
    id.version = 0x0114;
    for (const int axis : padAxes) {
        input_absinfo& info = axes[static_cast<std::size_t>(axis)];
        if (axis == ABS_HAT0X || axis == ABS_HAT0Y) {
            info.minimum = -1;
            info.maximum = 1;
        } else if (axis == ABS_Z || axis == ABS_RZ) {
            info.maximum = triggerRange;
        } else {
            // Sticks run from -32768 to 32767, one step further on the negative side.
            info.minimum = -stickRange - 1;
            info.maximum = stickRange;
            info.fuzz = 16;
            info.flat = 128;
        }
    }
    UMockdevTestbed* bed = testbed();
    const int number = nextEventNumber++;
    const std::string event = "event" + std::to_string(number);
    node = "/dev/input/" + event;
    syspath = "/sys/devices/virtual/input/input" + std::to_string(number) + "/" + event;
    // The record wants paths without their roots: substr(4) drops "/sys" and substr(5) drops
    // "/dev/". For number 0 this gives input/event0 with device number 13:64.
    const std::string description =
        "P: " + syspath.substr(4) + "\nN: " + node.substr(5) +
        "\nE: SUBSYSTEM=input\nE: DEVNAME=" + node +
        "\nE: ID_INPUT=1\nE: ID_INPUT_JOYSTICK=1\nA: dev=13:" + std::to_string(64 + number) + "\n";
    // The handler is attached first: a program that sees the node appear opens it at once.
    plugged = true;
    handler = umockdev_ioctl_base_new();
    g_signal_connect(handler, "handle-ioctl", G_CALLBACK(PadIoctls::ioctl), this);
    g_signal_connect(handler, "handle-read", G_CALLBACK(PadIoctls::read), this);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(bed, node.c_str(), handler, &error)) {
        // Copied out first, because clearing the error frees its text.
        const std::string message = error->message;
        g_clear_error(&error);
        throw std::runtime_error("umockdev could not take " + node + "'s ioctls: " + message);
    }
    if (!umockdev_testbed_add_from_string(bed, description.c_str(), &error)) {
        const std::string message = error->message;
        g_clear_error(&error);
        throw std::runtime_error("umockdev could not add " + node + ": " + message);
    }
}

// The device is detached before the handler's reference is dropped, since the callbacks use this
// object.
MockPad::~MockPad() {
    unplug();
    g_object_unref(handler);
}

// Appends the event and a SYN_REPORT that closes it, both with the same time. The caller must hold
// the lock. An event that finds the ring full is dropped, and those already waiting stay.
void MockPad::queue(int type, int code, int value) {
    timeval now{};
    gettimeofday(&now, nullptr);
    for (const input_event& event :
         {input_event{now, static_cast<__u16>(type), static_cast<__u16>(code), value},
          input_event{now, EV_SYN, SYN_REPORT, 0}}) {
        if (count < events.size()) {
            // The write position follows from the read position and the count: with first 3 and
            // count 2, the event goes into slot 5, wrapping at the end.
            events[(first + count) % events.size()] = event;
            ++count;
        }
    }
}

void MockPad::press(int button) {
    const std::lock_guard<std::mutex> held(lock);
    queue(EV_KEY, button, 1);
}

void MockPad::release(int button) {
    const std::lock_guard<std::mutex> held(lock);
    queue(EV_KEY, button, 0);
}

void MockPad::tilt(int axis, double position) {
    const std::lock_guard<std::mutex> held(lock);
    input_absinfo& info = axes[static_cast<std::size_t>(axis)];
    const double middle = (static_cast<double>(info.maximum) + info.minimum) / 2;
    const double half = (static_cast<double>(info.maximum) - info.minimum) / 2;
    // Stored as well as queued, so a program that asks for the axis state later gets the same
    // value as one reading events.
    info.value = static_cast<int>(std::lround(middle + position * half));
    queue(EV_ABS, axis, info.value);
}

// Takes the raw value, -1, 0 or 1, without scaling.
void MockPad::hat(int axis, int value) {
    const std::lock_guard<std::mutex> held(lock);
    axes[static_cast<std::size_t>(axis)].value = value;
    queue(EV_ABS, axis, value);
}

bool MockPad::read() const {
    const std::lock_guard<std::mutex> held(lock);
    return wasRead;
}

// Needs no lock, as the ids do not change after construction. The value 0x045e becomes "5e040000",
// and four such parts make 32 digits.
std::string MockPad::guid() const {
    // Each id as two bytes, low byte first, then two zero bytes.
    std::string text;
    for (const unsigned value : {id.bustype, id.vendor, id.product, id.version}) {
        char part[9];
        std::snprintf(part, sizeof part, "%02x%02x0000", value & 0xffu, value >> 8);
        text += part;
    }
    return text;
}

// A second call does nothing, which lets the destructor call it after a test already has.
void MockPad::unplug() {
    {
        const std::lock_guard<std::mutex> held(lock);
        if (!plugged) {
            return;
        }
        // Cleared first, so a read arriving before the node is gone already gets ENODEV. The lock
        // is given up before the testbed calls below, so a handler waiting for it can finish.
        plugged = false;
    }
    GError* error = nullptr;
    umockdev_testbed_detach_ioctl(testbed(), node.c_str(), &error);
    g_clear_error(&error);
    umockdev_testbed_remove_device(testbed(), syspath.c_str());
}
