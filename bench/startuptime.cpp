// Measures how long a program takes from exec to its first painted window on the X server, and
// its peak resident memory, over several runs, and prints the medians.
//
//   startuptime [--runs N] [--fresh-home] program [arguments...]
//
// DISPLAY must name a private server (Xvfb) on which nothing else maps windows. Each run gets a
// home folder of its own making: with --fresh-home a new one every run, as on a first start;
// otherwise one home kept over the runs after a start that warms it up and is not counted. The
// window is closed through the window manager protocol once it has been up for a second, so the
// program ends as a user would end it.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto windowTimeout = std::chrono::seconds(30);
constexpr auto settleTime = std::chrono::seconds(1);
constexpr auto closeTimeout = std::chrono::seconds(5);

struct RunResult
{
    double msToWindow;
    double peakMegabytes;
};

class XServer
{
public:
    XServer()
        : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "startuptime: cannot open the display named by DISPLAY\n");
            std::exit(2);
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Every window mapped as a child of the root is reported to us.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        protocols = atom("WM_PROTOCOLS");
        deleteWindow = atom("WM_DELETE_WINDOW");
        xcb_flush(connection);
    }
    ~XServer() { xcb_disconnect(connection); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    void discardPendingEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
            std::free(event);
    }

    // The first top-level window mapped before the deadline, if any.
    std::optional<xcb_window_t> waitForMappedWindow(Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                std::optional<xcb_window_t> mapped;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    // Menus and tooltips are override-redirect; a main window is not.
                    if (!map->override_redirect)
                        mapped = map->window;
                }
                std::free(event);
                if (mapped)
                    return mapped;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&descriptor, 1, int(std::max<long>(1, long(left.count()))));
        }
        return std::nullopt;
    }

    // The colour of the bare screen, which Xvfb fills with one colour.
    uint32_t bareScreenColour() { return pixel(0, 0); }

    // Waits until the window's centre shows something else than the bare screen: the program
    // has painted it. A window that is mapped but not yet painted shows what lies beneath.
    bool waitForPaint(xcb_window_t window, uint32_t bareColour, Clock::time_point deadline)
    {
        const auto cookie = xcb_get_geometry(connection, window);
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, cookie, nullptr);
        if (!geometry)
            return false;
        const int16_t x = int16_t(geometry->x + geometry->width / 2);
        const int16_t y = int16_t(geometry->y + geometry->height / 2);
        std::free(geometry);
        while (Clock::now() < deadline) {
            if (pixel(x, y) != bareColour)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
    }

private:
    uint32_t pixel(int16_t x, int16_t y)
    {
        const auto cookie =
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, x, y, 1, 1, ~0u);
        xcb_get_image_reply_t *reply = xcb_get_image_reply(connection, cookie, nullptr);
        uint32_t colour = 0;
        if (reply) {
            std::memcpy(&colour, xcb_get_image_data(reply),
                        std::min<size_t>(sizeof colour, size_t(xcb_get_image_data_length(reply))));
            std::free(reply);
        }
        return colour;
    }

    xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    xcb_connection_t *connection;
    xcb_window_t root = 0;
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
};

// The high-water mark of the resident set, which the kernel keeps for the process's whole life.
double peakMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

bool exitedBefore(pid_t pid, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

pid_t startProgram(char **argv, const std::filesystem::path &home)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", home.c_str(), 1);
        for (const char *name :
             {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "TEMP"})
            ::unsetenv(name);
        ::execvp(argv[0], argv);
        std::perror(argv[0]);
        std::_Exit(127);
    }
    return pid;
}

std::optional<RunResult> measureOnce(XServer &server, char **argv,
                                     const std::filesystem::path &home)
{
    server.discardPendingEvents();
    const uint32_t bareColour = server.bareScreenColour();
    const Clock::time_point started = Clock::now();
    const pid_t pid = startProgram(argv, home);
    if (pid < 0)
        return std::nullopt;
    const std::optional<xcb_window_t> window = server.waitForMappedWindow(started + windowTimeout);
    if (!window || !server.waitForPaint(*window, bareColour, started + windowTimeout)) {
        std::fprintf(stderr, "startuptime: %s showed no window\n", argv[0]);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    const Clock::time_point shown = Clock::now();
    std::this_thread::sleep_for(settleTime);
    const double peak = peakMegabytes(pid);
    server.askToClose(*window);
    if (!exitedBefore(pid, Clock::now() + closeTimeout)) {
        std::fprintf(stderr, "startuptime: %s did not close, killed\n", argv[0]);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return RunResult{Milliseconds(shown - started).count(), peak};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::filesystem::path newHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "startuptime-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("startuptime: mkdtemp");
        std::exit(2);
    }
    return pattern;
}

int usage()
{
    std::fprintf(stderr, "usage: startuptime [--runs N] [--fresh-home] program [arguments...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 5;
    bool freshHome = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--fresh-home") == 0)
            freshHome = true;
        else if (std::strcmp(argv[first], "--runs") == 0 && first + 1 < argc)
            runs = std::max(1, std::atoi(argv[++first]));
        else
            return usage();
    }
    if (first >= argc)
        return usage();
    char **program = argv + first;

    XServer server;
    std::vector<std::filesystem::path> homes;
    if (!freshHome) {
        homes.push_back(newHome());
        measureOnce(server, program, homes.back()); // warms the caches, not counted
    }

    std::vector<double> times;
    std::vector<double> peaks;
    for (int run = 0; run < runs; ++run) {
        if (freshHome)
            homes.push_back(newHome());
        const std::optional<RunResult> result = measureOnce(server, program, homes.back());
        if (!result)
            return 1;
        times.push_back(result->msToWindow);
        peaks.push_back(result->peakMegabytes);
    }
    for (const std::filesystem::path &home : homes)
        std::filesystem::remove_all(home);

    std::printf("%-10s %-6s first window %6.0f ms   peak RSS %5.1f MB   (median of %d)\n",
                std::filesystem::path(program[0]).filename().c_str(), freshHome ? "fresh" : "warm",
                median(times), median(peaks), runs);
    return 0;
}
