# shellcheck shell=bash
# Sourced by the tests that serve files with nginx on 127.0.0.1.

# A port that is free now; a server that then finds it taken tries another.
free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# nginx_config FOLDER ROOT SERVER...: writes FOLDER/nginx.conf for an nginx
# that stays in the foreground, keeps its files in FOLDER and serves ROOT, a
# server block for each SERVER (its directives, "listen 127.0.0.1:PORT; ...").
nginx_config() {
  local folder=$1 root=$2 server
  shift 2
  mkdir -p "$folder"
  {
    cat <<CONF
daemon off;
master_process off;
pid $folder/nginx.pid;
error_log stderr;
events {}
http {
  access_log off;
  client_body_temp_path $folder; proxy_temp_path $folder; fastcgi_temp_path $folder;
  uwsgi_temp_path $folder; scgi_temp_path $folder;
  types { text/html html htm; application/xhtml+xml xhtml; text/css css; text/plain txt;
          application/octet-stream bin; }
  root $root;
CONF
    for server in "$@"; do echo "  server { $server }"; done
    echo "}"
  } >"$folder/nginx.conf"
}
