# Sourced by the web test and benchmark scripts: serve_web serves build/web on a free port of
# 127.0.0.1 in the background, sets `port` and `server` (its process id) and waits until it
# answers. The caller stops it.
serve_web() {
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    python3 -m http.server --bind 127.0.0.1 --directory build/web "$port" >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 50); do
        python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" \
            2>/dev/null && return 0
        sleep 0.1
    done
    echo "the web server on 127.0.0.1:$port does not answer" >&2
    return 1
}
