/* Runs one program and reports what it cost, for whole_process.py:
 *     measure RESULT_FILE PROGRAM [ARGUMENT...]
 * writes "<wall ns> <peak kB> <wait status>" to RESULT_FILE once PROGRAM has
 * ended; exits 0 when it could run PROGRAM at all.
 *
 * It is a small C program, and the child a fork of it rather than of the
 * harness, because Linux carries the peak memory of the process image that
 * exec replaces into the child's ru_maxrss: spawned from the Python harness,
 * every program would seem to need at least the harness's own 15 MB.
 * A program that runs longer than 60 s is killed. */
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static volatile pid_t child;

static void killChild(int signum) {
  (void)signum;
  if (child > 0) kill(child, SIGKILL);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s RESULT_FILE PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  struct sigaction onAlarm;
  memset(&onAlarm, 0, sizeof onAlarm);
  onAlarm.sa_handler = killChild;
  sigaction(SIGALRM, &onAlarm, NULL);

  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = fork();
  if (pid < 0) {
    perror("measure: fork");
    return 1;
  }
  if (pid == 0) {
    execv(argv[2], argv + 2);
    fprintf(stderr, "measure: cannot run %s: %s\n", argv[2], strerror(errno));
    _exit(127);
  }
  child = pid;
  alarm(60);
  int status = 0;
  struct rusage usage;
  pid_t reaped;
  do {
    reaped = wait4(pid, &status, 0, &usage);
  } while (reaped < 0 && errno == EINTR);
  clock_gettime(CLOCK_MONOTONIC, &end);
  alarm(0);
  if (reaped < 0) {
    perror("measure: wait4");
    return 1;
  }
  long long ns =
      (long long)(end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
  FILE* out = fopen(argv[1], "w");
  if (!out || fprintf(out, "%lld %ld %d\n", ns, usage.ru_maxrss, status) < 0 || fclose(out) != 0) {
    perror("measure: cannot write the result");
    return 1;
  }
  return 0;
}
