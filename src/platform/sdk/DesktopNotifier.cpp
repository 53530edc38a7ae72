// Desktop notifications through libnotify, found at run time so the game runs without it.
#include "sdk/Notifications.h"

#include <dlfcn.h>
#include <memory>

namespace Sdk
{

namespace
{
// The few libnotify and GObject entry points used, by their C signatures.
struct Libnotify
{
    using Init = int (*)(const char*);
    using New = void* (*)(const char*, const char*, const char*);
    using Show = int (*)(void*, void**);
    using Unref = void (*)(void*);

    void* library = nullptr;
    Init init = nullptr;
    New make = nullptr;
    Show show = nullptr;
    Unref unref = nullptr;
    bool ready = false;

    explicit Libnotify(const std::string& appName)
    {
        library = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
        {
            return;
        }
        init = reinterpret_cast<Init>(dlsym(library, "notify_init"));
        make = reinterpret_cast<New>(dlsym(library, "notify_notification_new"));
        show = reinterpret_cast<Show>(dlsym(library, "notify_notification_show"));
        unref = reinterpret_cast<Unref>(dlsym(library, "g_object_unref"));
        ready = init != nullptr && make != nullptr && show != nullptr && unref != nullptr &&
                init(appName.c_str()) != 0;
    }
    ~Libnotify()
    {
        if (library != nullptr)
        {
            dlclose(library);
        }
    }
    Libnotify(const Libnotify&) = delete;
    Libnotify& operator=(const Libnotify&) = delete;
};
} // namespace

DesktopDelivery FreedesktopDelivery(const std::string& appName)
{
    auto notify = std::make_shared<Libnotify>(appName);
    return [notify](const NotificationContent& content)
    {
        if (!notify->ready)
        {
            return false;
        }
        void* notification = notify->make(content.title.c_str(), content.body.c_str(), nullptr);
        if (notification == nullptr)
        {
            return false;
        }
        // Without a notification service on the bus the show fails; the error is not asked for.
        const bool shown = notify->show(notification, nullptr) != 0;
        notify->unref(notification);
        return shown;
    };
}

} // namespace Sdk
