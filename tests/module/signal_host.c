/* A host in plain C, as a host integrator writes one: it loads the module,
 * registers and unregisters it (the registry store in a folder of its own)
 * and unloads it, twice. The module leaves the host's signals as they were:
 * every signal's action is the same after each registration as before, and
 * once the module is unloaded SIGTERM ends the host by SIGTERM (a handler
 * the module had put in place would point into unloaded code).
 *
 *   ddm_signal_host MODULE
 *
 * The host runs in a child; exit status 0 when the child ended by SIGTERM
 * with its actions unchanged, else 1 and a line on stderr that says why. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

typedef int32_t (*Registration)(void);

enum { kRegistrationFailed = 10, kNoStore, kActionChanged, kNotEnded, kNoModule };

/* Whether two actions of a signal are the same. */
static int same(const struct sigaction* a, const struct sigaction* b) {
    if (a->sa_flags != b->sa_flags) return 0;
    if ((a->sa_flags & SA_SIGINFO) ? a->sa_sigaction != b->sa_sigaction : a->sa_handler != b->sa_handler) return 0;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&a->sa_mask, signal) != sigismember(&b->sa_mask, signal)) return 0;
    }
    return 1;
}

/* Loads the module, registers and unregisters it and unloads it: 0, or why
 * not. */
static int registerOnce(const char* module, const char* store, const struct sigaction* before) {
    void* library = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "cannot load %s: %s\n", module, dlerror());
        return kNoModule;
    }
    Registration registerServer = (Registration)dlsym(library, "DllRegisterServer");
    Registration unregisterServer = (Registration)dlsym(library, "DllUnregisterServer");
    if (!registerServer || !unregisterServer || registerServer() != 0) return kRegistrationFailed;
    struct stat status;
    if (stat(store, &status) != 0) {
        fprintf(stderr, "the registration wrote no registry store at %s\n", store);
        return kNoStore;
    }
    if (unregisterServer() != 0) return kRegistrationFailed;

    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction after;
        if (sigaction(signal, NULL, &after) != 0) continue; /* no such signal */
        if (!same(&before[signal], &after)) {
            fprintf(stderr, "the module changed the action of signal %d (%s)\n", signal, strsignal(signal));
            return kActionChanged;
        }
    }
    dlclose(library);
    return 0;
}

/* Twice (load, register, unregister, unload), then SIGTERM. */
static int host(const char* module, const char* store) {
    struct sigaction before[NSIG];
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, NULL, &before[signal]);
    for (int round = 0; round < 2; ++round) {
        const int failed = registerOnce(module, store, before);
        if (failed) return failed;
    }
    raise(SIGTERM);
    return kNotEnded;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    char folder[] = "/tmp/ddm-signal-host-XXXXXX";
    if (!mkdtemp(folder)) {
        perror("cannot make a folder for the registry store");
        return 1;
    }
    char store[sizeof folder + 16], lock[sizeof folder + 16];
    snprintf(store, sizeof store, "%s/registry", folder);
    snprintf(lock, sizeof lock, "%s/registry.lock", folder);
    setenv("DDM_REGISTRY_STORE", store, 1);

    const pid_t child = fork();
    if (child == 0) {
        const struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        _exit(host(argv[1], store));
    }
    int status = 0;
    const int waited = child > 0 ? waitpid(child, &status, 0) : -1;
    unlink(store);
    unlink(lock);
    const int leftBehind = rmdir(folder) != 0 ? errno : 0;
    if (waited != child) {
        perror("cannot run the host");
        return 1;
    }
    if (leftBehind) {
        fprintf(stderr, "the registration left files in %s: %s\n", folder, strerror(leftBehind));
        return 1;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) return 0;
    if (WIFSIGNALED(status)) {
        fprintf(stderr, "the host ended by signal %d (%s), not by SIGTERM\n", WTERMSIG(status),
                strsignal(WTERMSIG(status)));
    } else {
        fprintf(stderr, "the host exited with status %d, not by SIGTERM\n", WEXITSTATUS(status));
    }
    return 1;
}
