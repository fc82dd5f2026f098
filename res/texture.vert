#version 140

// One corner of the unit tile, moved to its instance's place in tile units; M scales tiles to
// pixels and P maps pixels, y downward, to clip space.
in vec3 vertexPosition;
in vec2 vertexUV;
in vec2 tilePosition;
in vec3 tileColor;

uniform mat4 P;
uniform mat4 V;
uniform mat4 M;

out vec2 uv;
out vec3 color;

void main()
{
    gl_Position = P * V * M * vec4(vertexPosition + vec3(tilePosition, 0.0), 1.0);
    uv = vertexUV;
    color = tileColor;
}
