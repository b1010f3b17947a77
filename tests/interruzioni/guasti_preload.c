/* A library put before the C library (LD_PRELOAD) that stands for the disk failing under a program:
 * once the program arms it (guasti_arma), it counts each step that changes the program folder or a
 * file in it (a create, a write, a flush, a link, a rename, a removal) and, by the environment:
 *   GUASTI_CARTELLA  the program folder (an absolute path);
 *   GUASTI_PASSO     the step it acts at (from 1; 0 or none: it only counts);
 *   GUASTI_MODO      "uccidi": the process is killed (SIGKILL) before that step;
 *                    "scambia": before that step each private folder of a set in the folder
 *                    (".file-set-" and six characters) is renamed to "<name>.via" and a symbolic
 *                    link to GUASTI_ALTROVE put at its name, as another account of the folder's
 *                    group may do while the set is written;
 *                    "flush": the n-th flush of a file or folder there fails (EIO), counted alone;
 *                    "scrittura": the n-th write to a file there fails as on a full disk (ENOSPC),
 *                    counted alone.
 * Besides it holds the program to what a power cut asks: a name of the program folder changes by a
 * rename only when everything written in the folder has been flushed to the disk (else the name
 * could show a file empty or cut, or one member of a set new beside another lost). A rename that
 * breaks this ends the process at once with code 86 and a line on stderr. A flush or a write made
 * to fail says so on stderr ("guasti: flush fallito: file|cartella <path>", "guasti: scrittura
 * fallita: <path>"). guasti_passi() tells how many steps (flushes, writes) were met.
 * Besides, by the environment too:
 *   GUASTI_ALTROVE      in "scambia" mode, the folder the links point to;
 *   GUASTI_LENTO        milliseconds each rename in the folder waits first, so that two programs
 *                       at work in one folder meet half way;
 *   GUASTI_SENZA_LINK   "1": no second link can be made in the folder (EPERM), as on a disk
 *                       without hard links (vfat, exFAT);
 *   GUASTI_RINOMINA     in "flush" mode, the rename (counted from 1) after the failed flush that
 *                       fails too (EIO), as a disk going wrong goes on going wrong. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <dirent.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#define ESPORTA __attribute__((visibility("default")))

static int armato;
static char cartella[PATH_MAX];
static size_t lunghezza;
static long passo;
static enum { UCCIDI, FLUSH, SCRITTURA, SCAMBIA } modo;
static char altrove[PATH_MAX];
static long passi;
static long lento;
static int senzaLink;
static long rinominaGuasta, rinomineDopo;
static int flushFallito;

/* Files written since their last flush, by device and inode. */
#define MAX_SPORCHI 4096
static struct {
  dev_t dev;
  ino_t ino;
} sporchi[MAX_SPORCHI];
static int nSporchi;

#define REALE(tipo, nome, argomenti) \
  static tipo(*reale_##nome) argomenti; \
  if (!reale_##nome) reale_##nome = (tipo(*) argomenti)dlsym(RTLD_NEXT, #nome)

ESPORTA void guasti_arma(void) {
  const char* c = getenv("GUASTI_CARTELLA");
  const char* p = getenv("GUASTI_PASSO");
  const char* m = getenv("GUASTI_MODO");
  if (!c || strlen(c) >= sizeof cartella) return;
  strcpy(cartella, c);
  lunghezza = strlen(cartella);
  while (lunghezza > 1 && cartella[lunghezza - 1] == '/') cartella[--lunghezza] = '\0';
  passo = p ? atol(p) : 0;
  modo = !m                              ? UCCIDI
         : strcmp(m, "flush") == 0       ? FLUSH
         : strcmp(m, "scrittura") == 0   ? SCRITTURA
         : strcmp(m, "scambia") == 0     ? SCAMBIA
                                         : UCCIDI;
  const char* a = getenv("GUASTI_ALTROVE");
  snprintf(altrove, sizeof altrove, "%s", a ? a : "");
  const char* l = getenv("GUASTI_LENTO");
  const char* n = getenv("GUASTI_SENZA_LINK");
  const char* r = getenv("GUASTI_RINOMINA");
  lento = l ? atol(l) : 0;
  senzaLink = n && strcmp(n, "1") == 0;
  rinominaGuasta = r ? atol(r) : 0;
  armato = 1;
}

ESPORTA long guasti_passi(void) { return passi; }

static int dentro(const char* percorso) {
  return strncmp(percorso, cartella, lunghezza) == 0 && (percorso[lunghezza] == '\0' || percorso[lunghezza] == '/');
}

/* The absolute form of a path as a call names it: relative to dirfd, or to the current folder. */
static int assoluto(int dirfd, const char* percorso, char* fuori) {
  if (!percorso) return 0;
  if (percorso[0] == '/') return snprintf(fuori, PATH_MAX, "%s", percorso) < PATH_MAX;
  char base[PATH_MAX];
  if (dirfd == AT_FDCWD) {
    if (!getcwd(base, sizeof base)) return 0;
  } else {
    char collegamento[64];
    snprintf(collegamento, sizeof collegamento, "/proc/self/fd/%d", dirfd);
    const ssize_t n = readlink(collegamento, base, sizeof base - 1);
    if (n < 0) return 0;
    base[n] = '\0';
  }
  return snprintf(fuori, PATH_MAX, "%s/%s", base, percorso) < PATH_MAX;
}

static int nellaCartella(int dirfd, const char* percorso) {
  char a[PATH_MAX];
  return armato && assoluto(dirfd, percorso, a) && dentro(a);
}

static int fdNellaCartella(int fd) {
  if (!armato) return 0;
  char collegamento[64], a[PATH_MAX];
  snprintf(collegamento, sizeof collegamento, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(collegamento, a, sizeof a - 1);
  if (n < 0) return 0;
  a[n] = '\0';
  return dentro(a);
}

/* Each private folder of a set renamed aside and a link to GUASTI_ALTROVE put at its name, by the
 * C library's own calls (neither counted nor checked). */
static void scambiaPrivate(void) {
  DIR* d = opendir(cartella);
  if (!d) return;
  static int (*reale_rename)(const char*, const char*);
  if (!reale_rename) reale_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const struct dirent* e;
  while ((e = readdir(d)) != NULL) {
    if (strncmp(e->d_name, ".file-set-", 10) != 0 || strlen(e->d_name) != 16) continue;
    char nome[PATH_MAX + 32], via[PATH_MAX + 40];
    snprintf(nome, sizeof nome, "%s/%s", cartella, e->d_name);
    snprintf(via, sizeof via, "%s.via", nome);
    if (reale_rename(nome, via) == 0) symlink(altrove, nome);
  }
  closedir(d);
}

/* One more step of the folder: the process dies before the chosen one, or its private folders are
 * swapped. */
static void passoCartella(void) {
  if (modo == UCCIDI && ++passi == passo) raise(SIGKILL);
  if (modo == SCAMBIA && ++passi == passo) scambiaPrivate();
}

/* One more step of the kind that fails in this mode: true for the one that fails. */
static int fallisce(int tipo) { return (int)modo == tipo && ++passi == passo; }

static void percorsoDi(int fd, char* percorso) {
  char collegamento[64];
  snprintf(collegamento, sizeof collegamento, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(collegamento, percorso, PATH_MAX - 1);
  percorso[n < 0 ? 0 : n] = '\0';
}

static int posizione(dev_t dev, ino_t ino) {
  for (int i = 0; i < nSporchi; ++i)
    if (sporchi[i].dev == dev && sporchi[i].ino == ino) return i;
  return -1;
}

static void sporca(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || posizione(st.st_dev, st.st_ino) >= 0 || nSporchi == MAX_SPORCHI)
    return;
  sporchi[nSporchi].dev = st.st_dev;
  sporchi[nSporchi].ino = st.st_ino;
  ++nSporchi;
}

static void pulisci(dev_t dev, ino_t ino) {
  const int i = posizione(dev, ino);
  if (i >= 0) sporchi[i] = sporchi[--nSporchi];
}

static void pulisciFd(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0) pulisci(st.st_dev, st.st_ino);
}

static void pulisciPercorso(int dirfd, const char* percorso) {
  struct stat st;
  if (fstatat(dirfd, percorso, &st, AT_SYMLINK_NOFOLLOW) == 0) pulisci(st.st_dev, st.st_ino);
}

static void scriviErrore(const char* riga) {
  REALE(ssize_t, write, (int, const void*, size_t));
  reale_write(2, riga, strlen(riga));
}

/* A file that takes a name must be whole on the disk first, and so must everything written in the
 * folder when a name of the folder itself changes. */
static void controllaRinomina(int dirDa, const char* da, int dirA, const char* a) {
  char riga[2 * PATH_MAX + 80], destinazione[PATH_MAX];
  struct stat st;
  if (fstatat(dirDa, da, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
      posizione(st.st_dev, st.st_ino) >= 0) {
    snprintf(riga, sizeof riga, "guasti: rinominato prima di essere scritto sul disco: %s\n", da);
    scriviErrore(riga);
    _exit(86);
  }
  if (!assoluto(dirA, a, destinazione)) return;
  char* barra = strrchr(destinazione, '/');
  if (!barra || (size_t)(barra - destinazione) != lunghezza || strncmp(destinazione, cartella, lunghezza) != 0) return;
  if (nSporchi > 0) {
    snprintf(riga, sizeof riga, "guasti: %s prende il nome con %d file della cartella non scritti sul disco\n", a,
             nSporchi);
    scriviErrore(riga);
    _exit(86);
  }
}

static int creazione(int flags) { return (flags & O_CREAT) != 0; }

static void apri(int dirfd, const char* percorso, int flags) {
  if (creazione(flags) && nellaCartella(dirfd, percorso)) passoCartella();
}

/* The mode that follows the flags where they create a file. */
#define MODO_CREAZIONE(flags)                                  \
  mode_t modo = 0;                                             \
  if (creazione(flags) || (flags & O_TMPFILE) == O_TMPFILE) {  \
    va_list a;                                                 \
    va_start(a, flags);                                        \
    modo = va_arg(a, mode_t);                                  \
    va_end(a);                                                 \
  }

#define APERTURA(nome)                                      \
  ESPORTA int nome(const char* percorso, int flags, ...) { \
    MODO_CREAZIONE(flags)                                   \
    apri(AT_FDCWD, percorso, flags);                        \
    REALE(int, nome, (const char*, int, ...));              \
    return reale_##nome(percorso, flags, modo);             \
  }
APERTURA(open)
APERTURA(open64)

#define APERTURA_AT(nome)                                             \
  ESPORTA int nome(int dirfd, const char* percorso, int flags, ...) { \
    MODO_CREAZIONE(flags)                                             \
    apri(dirfd, percorso, flags);                                     \
    REALE(int, nome, (int, const char*, int, ...));                   \
    return reale_##nome(dirfd, percorso, flags, modo);                \
  }
APERTURA_AT(openat)
APERTURA_AT(openat64)

ESPORTA int creat(const char* percorso, mode_t modo) {
  if (nellaCartella(AT_FDCWD, percorso)) passoCartella();
  REALE(int, creat, (const char*, mode_t));
  return reale_creat(percorso, modo);
}

ESPORTA int mkdir(const char* percorso, mode_t modo) {
  if (nellaCartella(AT_FDCWD, percorso)) passoCartella();
  REALE(int, mkdir, (const char*, mode_t));
  return reale_mkdir(percorso, modo);
}

ESPORTA int mkdirat(int dirfd, const char* percorso, mode_t modo) {
  if (nellaCartella(dirfd, percorso)) passoCartella();
  REALE(int, mkdirat, (int, const char*, mode_t));
  return reale_mkdirat(dirfd, percorso, modo);
}

ESPORTA char* mkdtemp(char* modello) {
  if (nellaCartella(AT_FDCWD, modello)) passoCartella();
  REALE(char*, mkdtemp, (char*));
  return reale_mkdtemp(modello);
}

/* A write to a file of the folder: a step, and the one that fails as on a full disk. */
static int scrittura(int fd) {
  if (!fdNellaCartella(fd)) return 0;
  passoCartella();
  if (fallisce(SCRITTURA)) {
    char percorso[PATH_MAX], riga[PATH_MAX + 64];
    percorsoDi(fd, percorso);
    snprintf(riga, sizeof riga, "guasti: scrittura fallita: %s\n", percorso);
    scriviErrore(riga);
    errno = ENOSPC;
    return 1;
  }
  sporca(fd);
  return 0;
}

ESPORTA ssize_t write(int fd, const void* dati, size_t n) {
  if (scrittura(fd)) return -1;
  REALE(ssize_t, write, (int, const void*, size_t));
  return reale_write(fd, dati, n);
}

ESPORTA ssize_t pwrite64(int fd, const void* dati, size_t n, off64_t dove) {
  if (scrittura(fd)) return -1;
  REALE(ssize_t, pwrite64, (int, const void*, size_t, off64_t));
  return reale_pwrite64(fd, dati, n, dove);
}

ESPORTA ssize_t writev(int fd, const struct iovec* v, int n) {
  if (scrittura(fd)) return -1;
  REALE(ssize_t, writev, (int, const struct iovec*, int));
  return reale_writev(fd, v, n);
}

ESPORTA int ftruncate64(int fd, off64_t lunghezzaFile) {
  if (fdNellaCartella(fd)) {
    passoCartella();
    sporca(fd);
  }
  REALE(int, ftruncate64, (int, off64_t));
  return reale_ftruncate64(fd, lunghezzaFile);
}

ESPORTA int ftruncate(int fd, off_t lunghezzaFile) { return ftruncate64(fd, lunghezzaFile); }

static int scaricaSulDisco(int fd, int (*reale)(int)) {
  if (fdNellaCartella(fd)) {
    if (fallisce(FLUSH)) {
      struct stat st;
      char percorso[PATH_MAX], riga[PATH_MAX + 64];
      percorsoDi(fd, percorso);
      snprintf(riga, sizeof riga, "guasti: flush fallito: %s %s\n",
               fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "cartella" : "file", percorso);
      scriviErrore(riga);
      pulisciFd(fd);  /* told it failed: what the program does with it next is its own affair */
      flushFallito = 1;
      errno = EIO;
      return -1;
    }
    passoCartella();
  }
  const int esito = reale(fd);
  if (esito == 0) pulisciFd(fd);
  return esito;
}

ESPORTA int fsync(int fd) {
  REALE(int, fsync, (int));
  return scaricaSulDisco(fd, reale_fsync);
}

ESPORTA int fdatasync(int fd) {
  REALE(int, fdatasync, (int));
  return scaricaSulDisco(fd, reale_fdatasync);
}

/* A second link the folder's disk would not make. */
static int senzaCollegamento(void) {
  if (!senzaLink) return 0;
  errno = EPERM;
  return 1;
}

ESPORTA int link(const char* da, const char* a) {
  if (nellaCartella(AT_FDCWD, da) || nellaCartella(AT_FDCWD, a)) {
    passoCartella();
    if (senzaCollegamento()) return -1;
  }
  REALE(int, link, (const char*, const char*));
  return reale_link(da, a);
}

ESPORTA int linkat(int dirDa, const char* da, int dirA, const char* a, int flags) {
  if (nellaCartella(dirDa, da) || nellaCartella(dirA, a)) {
    passoCartella();
    if (senzaCollegamento()) return -1;
  }
  REALE(int, linkat, (int, const char*, int, const char*, int));
  return reale_linkat(dirDa, da, dirA, a, flags);
}

/* A rename in the folder: a step, slowed where asked; true for one that fails after a failed flush. */
static int rinomina(int dirDa, const char* da, int dirA, const char* a) {
  if (!nellaCartella(dirDa, da) && !nellaCartella(dirA, a)) return 0;
  passoCartella();
  if (lento > 0) usleep((useconds_t)(lento * 1000));
  if (flushFallito && rinominaGuasta > 0 && ++rinomineDopo == rinominaGuasta) {
    char riga[PATH_MAX + 64];
    snprintf(riga, sizeof riga, "guasti: rinomina fallita: %s\n", da);
    scriviErrore(riga);
    errno = EIO;
    return 1;
  }
  controllaRinomina(dirDa, da, dirA, a);
  pulisciPercorso(dirA, a);
  return 0;
}

ESPORTA int rename(const char* da, const char* a) {
  if (rinomina(AT_FDCWD, da, AT_FDCWD, a)) return -1;
  REALE(int, rename, (const char*, const char*));
  return reale_rename(da, a);
}

ESPORTA int renameat(int dirDa, const char* da, int dirA, const char* a) {
  if (rinomina(dirDa, da, dirA, a)) return -1;
  REALE(int, renameat, (int, const char*, int, const char*));
  return reale_renameat(dirDa, da, dirA, a);
}

ESPORTA int renameat2(int dirDa, const char* da, int dirA, const char* a, unsigned int flags) {
  if (rinomina(dirDa, da, dirA, a)) return -1;
  REALE(int, renameat2, (int, const char*, int, const char*, unsigned int));
  return reale_renameat2(dirDa, da, dirA, a, flags);
}

static void rimozione(int dirfd, const char* percorso) {
  if (!nellaCartella(dirfd, percorso)) return;
  passoCartella();
  pulisciPercorso(dirfd, percorso);
}

ESPORTA int unlink(const char* percorso) {
  rimozione(AT_FDCWD, percorso);
  REALE(int, unlink, (const char*));
  return reale_unlink(percorso);
}

ESPORTA int unlinkat(int dirfd, const char* percorso, int flags) {
  rimozione(dirfd, percorso);
  REALE(int, unlinkat, (int, const char*, int));
  return reale_unlinkat(dirfd, percorso, flags);
}

ESPORTA int rmdir(const char* percorso) {
  rimozione(AT_FDCWD, percorso);
  REALE(int, rmdir, (const char*));
  return reale_rmdir(percorso);
}

ESPORTA int remove(const char* percorso) {
  rimozione(AT_FDCWD, percorso);
  REALE(int, remove, (const char*));
  return reale_remove(percorso);
}
