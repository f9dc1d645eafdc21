// Makes the calling thread meet file permissions as a user does: a process
// running as root (CI does) may open any file for writing, mode 0444 or
// not. While the object lives, the capability that overrides permissions
// leaves the thread's effective set, so a file without write permission
// cannot be opened for writing; it stays permitted and comes back at the
// end. Without it (not root) nothing changes. Capabilities belong to one
// thread: only the thread that made the object is affected.
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class UserFilePermissions {
public:
    UserFilePermissions() { Set(false); }
    ~UserFilePermissions() { Set(true); }
    UserFilePermissions(const UserFilePermissions&) = delete;
    UserFilePermissions& operator=(const UserFilePermissions&) = delete;

private:
    static void Set(bool overriding)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        constexpr unsigned bit = 1u << CAP_DAC_OVERRIDE;
        if (!(data[0].permitted & bit))
            return;
        data[0].effective = overriding ? data[0].effective | bit : data[0].effective & ~bit;
        ::syscall(SYS_capset, &header, data);
    }
};
