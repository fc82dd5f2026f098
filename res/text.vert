#version 140

// Label corners come in pixels, y downward; P maps them to clip space.
in vec3 vertexPosition;
in vec2 vertexUV;

uniform mat4 P;
uniform mat4 V;
uniform mat4 M;

out vec2 uv;

void main()
{
    gl_Position = P * V * M * vec4(vertexPosition, 1.0);
    uv = vertexUV;
}
