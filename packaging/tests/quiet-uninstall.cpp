// Runs a program's QuietUninstallString as Add/Remove Programs runs an
// uninstall: read from the program's uninstall key and handed to
// CreateProcess as it stands (a path with spaces after _?= included, which
// no command line from outside Windows could pass unquoted). Exits with the
// uninstaller's status, or 100 if it could not be started.
//   quiet-uninstall.exe HKCU|HKLM ID

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "HKCU") != 0 && std::strcmp(argv[1], "HKLM") != 0)) {
        std::fprintf(stderr, "usage: quiet-uninstall HKCU|HKLM ID\n");
        return 100;
    }
    const HKEY root = std::strcmp(argv[1], "HKCU") == 0 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    for (const char *c = argv[2]; *c; ++c)
        key += wchar_t(*c);
    wchar_t command[4096] = {};
    DWORD size = sizeof command;
    if (RegGetValueW(root, key.c_str(), L"QuietUninstallString", RRF_RT_REG_SZ, nullptr, command, &size) !=
        ERROR_SUCCESS) {
        std::fprintf(stderr, "no QuietUninstallString under %s\\%ls\n", argv[1], key.c_str());
        return 100;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %ls (error %lu)\n", command, GetLastError());
        return 100;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 100;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
